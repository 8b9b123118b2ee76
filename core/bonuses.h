// Bonuses and diseases: the bonuses bricks and monsters leave, picking
// them up, invincibility with its blink, and the diseases with contagion.
//
// brickBonus runs when a brick burns out, monsterBonus when a monster dies
// in a flame, pickUpBonus in every living player's hit test; the game frame
// runs updateInvincibility and updateDiseases before the player step.
#pragma once

#include <cstdint>

void brickBonus(uint32_t cell);
void monsterBonus(uint32_t cell);
void pickUpBonus(int p);
void updateInvincibility();
void updateDiseases();

// A hit that an extra life absorbs: one life less, 100 frames of
// invincibility, and push, rollers and tri-bomb lost. False when the slot
// has no extra life left.
bool spendExtraLife(int p);

// Bonus kinds 1..11 take ten codes each from 54 on; the kangaroo egg is 193.
inline constexpr uint8_t kFirstBonusCode = 54;
inline constexpr uint8_t kKangarooEgg = 193;
inline constexpr uint8_t bonusCode(int kind) { return kind == 12 ? kKangarooEgg : static_cast<uint8_t>(54 + 10 * (kind - 1)); }

// Frames a disease lasts once caught.
inline constexpr int16_t kDiseaseFrames = 800;

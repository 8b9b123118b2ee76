// Bonuses and diseases: the bonuses bricks and monsters leave, picking
// them up, invincibility with its blink, and the diseases with contagion.
#pragma once

#include <cstdint>

void brickBonus(uint32_t cell);
void monsterBonus(uint32_t cell);
void pickUpBonus(int p);
void updateInvincibility();
void updateDiseases();

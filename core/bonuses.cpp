// Bonuses and diseases (filled in by the bonus rules).
#include "core/bonuses.h"

void brickBonus(uint32_t) {}
void monsterBonus(uint32_t) {}
void pickUpBonus(int) {}
void updateInvincibility() {}
void updateDiseases() {}

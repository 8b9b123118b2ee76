// Monsters (filled in by the monster rules).
#include "core/monsters.h"

void updateMonsters() {}
void chooseMonsterDirection(int) {}
void monsterHit(int) {}

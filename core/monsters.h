// Monsters: the slots no player takes. They walk by a shared script of
// directions, turn back from flames, kill by touch and die in flames.
#pragma once

void updateMonsters();
void chooseMonsterDirection(int p);
void monsterHit(int p);

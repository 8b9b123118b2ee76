// The bots' bombing evaluation: where a bomb of the bot's own flame size
// would do the most good with an escape left, and when to press the remote
// control.
//
// A cell's score counts killable enemies (humans and leaders worth more),
// monsters (more the further down the flame), bombs it would set off,
// disease bonuses it would burn and bricks it would open (more when walled
// in). The best-explosion grid gives every reachable cell the score of a
// bomb laid there, negative when no safe cell would be left to flee to.
// The remote decision simulates all the bot's bombs going off together
// with the chain reactions they set off.
#pragma once

#include "ai/GridFunctions.h"

#include <cstdint>

using BestExplosionsGrid = int32_t[kArenaColumns][kArenaRows];
// The cells that a simulated explosion reaches.
using HitGrid = bool[kArenaColumns][kArenaRows];

// Called for the bomb's own cell (distance 0) and every cell of its flame
// walk, each before the cell's stop test.
using BombFlameCallback = void (*)(int me, int x, int y, int distance, FlameGrid& flameGrid, HitGrid& grid,
                                   int& score);

// The value of a flame of my bomb reaching (x, y), `distance` cells from
// the bomb; with onlyPlayers just the players and monsters in it.
int scoreForBombingCell(int me, int x, int y, int distance, bool onlyPlayers);

// The flame walk from `cell` (x + 19 * y) with `flameSize`, through `callback`.
void drawBombFlames(int me, int cell, int flameSize, BombFlameCallback callback, FlameGrid& flameGrid, HitGrid& grid,
                    int& score);

// The remote decision's callback: adds the players' and monsters' score
// of the cell and marks it hit.
void updateScoreFunctionFunction(int me, int x, int y, int distance, FlameGrid& flameGrid, HitGrid& grid, int& score);

void updateBestExplosionGrid(int me, BestExplosionsGrid& bestExplosionsGrid, const travelCostGrid& travelGrid,
                             const FlameGrid& flameGrid, const DangerGrid& dangerGrid);

bool shouldActivateRemote(int me);

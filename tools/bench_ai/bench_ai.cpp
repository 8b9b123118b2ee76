// Benchmark of the bots' per-frame analysis: one travel search, one
// best-explosion grid, and the grid rebuilds of one frame for every bot
// (flames and danger, monsters, territories, monster-is-coming, the two
// travel searches, the best-explosion grid), on arenas that
// look like real rounds: a theme's layout at the round start, and the same
// arena in mid-round with bricks burnt, bombs ticking, flames and bonuses.
// Run with --benchmark_repetitions for other repetition counts; the
// medians are the figures to read.
#include "ai/GridFunctions.h"
#include "ai/bombing.h"
#include "core/ZorvikHelper.h"
#include "core/arena_setup.h"
#include "core/record.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A small deterministic generator for the mid-round arena.
struct Lcg {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// `players` players and the rest monsters, on theme `theme`. Stage 0 is the
// round start; stage 1 is mid-round: a third of the bricks burnt, every slot
// moved to a free cell, a bomb laid by each of six players (two of them
// remote), two flames burning and a few bonuses lying about; stage 2 is the
// same with every brick burnt, the longest searches.
void setUpArena(int theme, int players, int stage) {
    resetRecord();
    m.screenMode = 1;
    m.gamePhase = 3;
    m.roundEndCountdown = 100000;
    m.frameCounter = 5000;
    m.themeNumber = static_cast<uint8_t>(theme);
    m.playerCount = players;
    setUpRoundArena();
    for (int s = 0; s < kSlots; ++s) {
        m.playerStatus[s] = 1;
        m.playerTeam[s] = s;
        m.playerControl[s] = s < players ? kBotAreaOffset + kInputSlotBytes * s : kNoInputSlot;
        m.playerBombStats[s].flameSize = 3;
    }
    if (stage == 0) return;

    Lcg random{static_cast<uint32_t>(theme * 7919)};
    for (int i = 0; i < kGridBytes; ++i)
        if (m.brickGrid[i] == 2 && (stage == 2 || random.next() % 3 == 0)) m.brickGrid[i] = 0;
    int cells[kArenaCells];
    int free = 0;
    for (int y = 1; y <= 11; ++y)
        for (int x = 1; x <= 17; ++x)
            if (m.brickGrid[32 * y + x] == 0) cells[free++] = x + 32 * y;
    for (int s = 0; s < kSlots; ++s) {
        const int cell = cells[random.next() % free];
        m.playerPixelX[s] = static_cast<uint16_t>(16 * (cell & 31) + 4 + static_cast<int>(random.next() % 7) - 3);
        m.playerPixelY[s] = static_cast<uint16_t>(16 * (cell >> 5) - 7);
    }
    for (int b = 0; b < 6; ++b) {
        const int cell = cells[random.next() % free];
        Bomb& bomb = m.bombList[b];
        bomb.owner = static_cast<uint32_t>(b);
        bomb.countdown = 20 + random.next() % 150;
        bomb.cell = static_cast<uint32_t>(cell);
        bomb.flame = 3;
        bomb.remoteState = b < 2 ? 1 : 0;
        m.itemGrid[cell] = 1;
        m.bombCount += 1;
    }
    for (int f = 0; f < 2; ++f) m.itemGrid[cells[random.next() % free]] = 12;
    for (int k = 0; k < 4; ++k) m.itemGrid[cells[random.next() % free]] = static_cast<uint8_t>(54 + 10 * k);
    m.playerBombStats[3].remoteFlag = 1;
    m.invincibilityTimer[3] = 300;
    m.ridingFlag[2] = 1;
    m.hasPushFlag[4] = 1;
    m.hasRollersFlag[5] = 1;
    resetGridMemories();
}

// The per-bot grids of one bot.
struct BotGrids {
    FlameGrid flameGrid;
    DangerGrid dangerGrid;
    DangerGrid noDangerGrid = {};
    bool monsterIsComingGrid[kArenaCells];
    travelCostGrid travelGrid;
    travelCostGrid travelSafeGrid;
    BestExplosionsGrid bestExplosionsGrid;
};

BotGrids bots[kSlots];

void rebuildGrids(int player, BotGrids& g) {
    updateFlameAndDangerGridsWithBombs(player, g.flameGrid, g.dangerGrid);
    updateDangerGridWithMonstersSickPlayersAndCulDeSacs(player, g.dangerGrid);
    updateDangerGridWithMonster4CellsTerritories(g.dangerGrid);
    updateMonsterIsComingGrid(g.monsterIsComingGrid);
    updateTravelGrid(player, false, g.travelGrid, g.flameGrid, g.noDangerGrid);
    updateTravelGrid(player, false, g.travelSafeGrid, g.flameGrid, g.dangerGrid);
    updateBestExplosionGrid(player, g.bestExplosionsGrid, g.travelGrid, g.flameGrid, g.dangerGrid);
}

// One travel search per iteration, the bots taking turns.
void BM_TravelSearch(benchmark::State& state) {
    const int theme = static_cast<int>(state.range(0));
    setUpArena(theme, 6, static_cast<int>(state.range(1)));
    for (int p = 0; p < kSlots; ++p) rebuildGrids(p, bots[p]);
    int p = 0;
    for (auto _ : state) {
        BotGrids& g = bots[p];
        updateTravelGrid(p, false, g.travelSafeGrid, g.flameGrid, g.dangerGrid);
        benchmark::DoNotOptimize(g.travelSafeGrid.cost[1][1]);
        p = (p + 1) % 6;
    }
}

// One best-explosion grid per iteration, the bots taking turns.
void BM_BestExplosionGrid(benchmark::State& state) {
    setUpArena(static_cast<int>(state.range(0)), 6, static_cast<int>(state.range(1)));
    for (int p = 0; p < kSlots; ++p) rebuildGrids(p, bots[p]);
    int p = 0;
    for (auto _ : state) {
        BotGrids& g = bots[p];
        updateBestExplosionGrid(p, g.bestExplosionsGrid, g.travelGrid, g.flameGrid, g.dangerGrid);
        benchmark::DoNotOptimize(g.bestExplosionsGrid[1][1]);
        p = (p + 1) % 6;
    }
}

// One frame of grid rebuilds for every bot, the shared caches and the
// territories included (a new frame number each iteration).
void BM_FrameOfGridRebuilds(benchmark::State& state) {
    const int theme = static_cast<int>(state.range(0));
    const int players = static_cast<int>(state.range(2));
    setUpArena(theme, players, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        m.frameCounter += 1;
        for (int p = 0; p < players; ++p) rebuildGrids(p, bots[p]);
        benchmark::DoNotOptimize(bots[0].travelGrid.cost[1][1]);
    }
    state.counters["per_bot"] = benchmark::Counter(players, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

// Three themes at every stage, and every theme's open arena (stage 2, the
// worst case of the search).
void travelArgs(benchmark::internal::Benchmark* b) {
    for (int theme : {1, 4, 7})
        for (int stage : {0, 1})
            b->Args({theme, stage});
    for (int theme = 1; theme <= 8; ++theme)
        b->Args({theme, 2});
    b->ArgNames({"theme", "stage"})->Repetitions(9)->DisplayAggregatesOnly(true);
}

// The same, with six bots mid-round and eight at the round start and on
// every theme's open arena.
void frameArgs(benchmark::internal::Benchmark* b) {
    for (int theme : {1, 4, 7})
        for (int stage : {0, 1})
            b->Args({theme, stage, stage == 0 ? 8 : 6});
    for (int theme = 1; theme <= 8; ++theme)
        b->Args({theme, 2, 8});
    b->ArgNames({"theme", "stage", "bots"})->Repetitions(9)->DisplayAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_TravelSearch)->Apply(travelArgs);
BENCHMARK(BM_BestExplosionGrid)->Apply(travelArgs);
BENCHMARK(BM_FrameOfGridRebuilds)->Apply(frameArgs);

BENCHMARK_MAIN();

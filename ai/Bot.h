// One computer player's view of the arena and its repertoire of decisions.
//
// A `Bot` owns the grids that the grid module fills for it every frame (the
// flames to come, the danger, the two travel searches, the best places to
// lay a bomb) and decides from them which bonus to fetch, where to lay the
// next bomb and which cell is the safest refuge. It walks to a chosen cell by
// pressing the same buttons a human would, in the bot area of the input
// block. It does not decide when to run any of this: the behaviour tree of
// its controller (`BotTree`) does.
#pragma once

#include "ai/GridFunctions.h"

#include <cstdint>

using ExplosionGrid = int32_t[kArenaColumns][kArenaRows];

class Bot {
public:
    explicit Bot(int player);
    virtual ~Bot() = default;

    // Fresh direction memory, no bonus target, an empty best-explosion grid.
    void initBot();

    int getCurrentCell() const;
    bool cellSafe(int cell) const;
    bool amISafe() const;
    int howManyBombsLeft() const;
    bool isThereABombUnderMe() const;
    // Within 3 pixels of the cell centre on both axes.
    bool isSomewhatInTheMiddleOfCell() const;
    static int noise(int a, int b, int c);

    // The worth of fetching a bonus of `kind` at (x, y); 0 = ignore it.
    int scoreForBonus(int kind, int x, int y);
    // The best bonus cell of a full scan, 255 when there is none.
    uint8_t calculateBestCellToPickUpBonus();
    // The chosen bonus cell if it is still worth walking to, else -1.
    int bestBonusCell() const;
    // Where the next bomb should be laid, or -1.
    int bestCellToDropABomb() const;
    // The nearest safe refuge; the bot's own cell when none is better.
    int bestSafeCell() const;
    // Each cell's worth as a refuge by the classic rule (0 = not a refuge).
    void fillRefugeWorths(int (&worth)[kArenaCells]) const;
    // The safe refuge of the highest worth (by cell; 0 = not a refuge),
    // equal ones by the noise; the bot's own cell when there is none.
    // Sharing its cell with an enemy of a lower slot, the bot takes another
    // one within one crossing of the best, the one its slot prefers.
    int bestRefuge(const int (&worth)[kArenaCells]) const;
    // An enemy player of a lower slot stands in the bot's cell.
    bool sharesCellWithLowerEnemy() const;
    static uint32_t slotPreference(int slot, int cell);
    // Unsafe only because of its own remote bombs, with no refuge to walk
    // to, while the round waits for those bombs (or with a life to spare):
    // firing them is the only move left.
    bool boxedInByOwnRemoteBombs();
    // The clever level's additions (bot_clever.cpp): its grids, built from
    // the danger of the bombs alone; the bomb cells it refuses; and the
    // refuge when the classic choice is the bot's own cell.
    void updateCleverGrids(const DangerGrid& bombDanger);
    bool shiverBombHasEscape() const;
    void filterCleverBombCells();
    // Marks as danger the cells where a block of the apocalypse falls
    // within the next few hundred frames, the clock's rest included (while
    // no teammate is alive).
    void addFallingBlockDanger();
    // A safe cell that the bot can reach from where it stands before the
    // flame of a bomb laid at (x, y) or of the bombs it sets off.
    bool hasWayOutOfBomb(int x, int y) const;
    // Marks the cells of the enemies that have a bomb to lay (not the bot's
    // own cell).
    void markArmedEnemies(DangerGrid& grid) const;
    // Adds to the worth of the bomb cells whose flame leaves an enemy in it
    // no way out (pressing on, also of the cells worth nothing else).
    void addTrapWorth();
    // A cell where the bot may lay a bomb, whatever its flame hits: reached
    // before any flame there, out of danger (unless it is the bot's own
    // cell), free of bombs and, unless the bot is invincible, of others'
    // remote reach.
    bool emptyBombCell(int x, int y) const;
    // The end-of-round clock runs and no teammate is alive.
    bool pressingOn() const;
    // Makes the only way out of a dead end with an enemy in it a bomb cell
    // worth more than any other, when the bot can get there in time.
    void addSealWorth();
    // Whether `enemy` reaches a cell out of every flame before the flame
    // `time` of a bomb at (bx, by) burns the cells marked `stamp` in `blast`.
    bool enemyHasWayOut(int enemy, int bx, int by, uint32_t time,
                        const uint16_t (&blast)[kArenaColumns][kArenaRows], uint16_t stamp) const;
    int cleverRefuge(int classic) const;
    // Invincible (for more than 128 frames) until after the flames expected
    // at `cell` have burnt out, with room to spare; no falling block there
    // and no teammate alive.
    bool outlastsFlames(int cell) const;
    // Another player of the bot's team is alive.
    bool teammateAlive() const;
    // Whether firing the remote bombs now spares the bot's team.
    bool remoteSparesTeam() const;
    // The classic refuge choice with refuges in an enemy's lines put back.
    int unexposedSafeCell(const DangerGrid& exposed) const;
    // Of the refuges as good as `refuge` by `worth`, the one nearest to the
    // nearest enemy (unless the bot shares its cell with a lower enemy).
    int towardsNearestEnemy(const int (&worth)[kArenaCells], int refuge) const;
    // While fleeing with a teammate alive: the refuge chosen last frame,
    // while it is still safe, reached safely and not a crossing further
    // than `refuge`; else `refuge`. Remembers the choice.
    int steadyRefuge(int refuge);
    // The safe cell out of enemies' lines nearest to the nearest reachable
    // enemy.
    int huntCell(const DangerGrid& exposed) const;
    // Presses the direction towards `cell`; false when none was found.
    bool walkToCell(int cell);

    void stopWalking();
    void startPushingBombDropButton();
    void stopPushingBombDropButton();
    void startPushingRemoteButton();
    void stopPushingRemoteButton();
    void startPushingJumpButton();
    void stopPushingJumpButton();

    // Diagnostics; the decisions never call them.
    void printGrid() const;
    void printCellInfo(int cell) const;

    int player;
    uint8_t lastDirection = kDirNone;      // pressed by the last walkToCell
    uint8_t previousDirection = kDirNone;  // pressed before that
    uint8_t shiverCount = 0;               // consecutive oscillations between two directions
    travelCostGrid travelGrid{};           // travel costs ignoring danger
    travelCostGrid travelSafeGrid{};       // travel costs avoiding `dangerGrid`
    ExplosionGrid bestExplosionsGrid{};
    uint8_t bonusCell = 0;  // cell of the bonus chosen by the last scan; 255 = none
    FlameGrid flameGrid{};
    DangerGrid dangerGrid{};
    DangerGrid noDangerGrid{};  // stays all false: the danger grid of `travelGrid`
    bool monsterIsComingGrid[kArenaCells]{};
    bool isPushingBombDropButton = false;
    // The clever level's grids.
    DangerGrid othersRemoteReach{};      // other players' remote bombs may fire there
    DangerGrid dangerWithoutCulDeSacs{}; // dangerGrid without the dead ends
    DangerGrid avoidGrid{};              // cells never walked, not even through danger
    uint32_t detonationTime = 0;         // flame value when a detonation bonus may be taken; 0 none
    DangerGrid sealGrid{};               // bomb cells that seal an enemy in a dead end
    int fleeingRefuge = -1;              // the refuge steadyRefuge kept last; -1 none

  private:
    void press(int type, int value);
};

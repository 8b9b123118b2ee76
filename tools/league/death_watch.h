// Why players die: the league's look at the record around each frame step.
//
// The core does not record which flame killed a player, so the watch keeps
// its own map of flame owners: before a frame step it notes every live bomb
// with the cells its flame would reach, and after the step every bomb that
// went off writes its owner into those cells. A player whose status drops
// from alive in a step died under a falling block, in a flame (of its own
// bomb, another player's, or a bomb of nobody's), or by a monster's touch.
// A flame whose bomb the watch never saw go off is of unknown origin. The
// hit test of a step comes before the step's explosions, so a death is put
// down to the flames and owners as they were before the step. A remote bomb
// laid and fired in one step is never seen in the list: the centre of its
// flame is, and is put down to the player with a remote control standing
// there (else to nobody the watch knows).
#pragma once

#include <cstdint>

namespace league {

enum class DeathCause { OwnBomb, OtherPlayersBomb, NobodysBomb, Monster, FallingBlock, Unknown };
inline constexpr int kDeathCauses = 6;
inline constexpr int kReachCells = 4 * 16 + 1;  // a bomb's own cell and four rays of 16 at most

struct Death {
    int player;
    DeathCause cause;
    int killer;         // the bomb's owner for the two player causes, else -1
    bool teamKill;      // killed by a teammate's bomb
};

class DeathWatch {
public:
    // Forget every flame owner (a new round).
    void reset();
    // Call right before the frame step.
    void beforeStep();
    // Call right after the frame step; returns the number of deaths found,
    // written into `deaths` (at most 8).
    int afterStep(Death (&deaths)[8]);

private:
    struct PendingBomb {
        bool live;
        uint32_t cell;   // 32 * y + x
        uint32_t owner;
        uint16_t reach[kReachCells];  // own cell, then the walk, as 32 * y + x
        int cellCount;
    };
    PendingBomb pending[247];
    uint8_t flameOwner[13 * 32];  // owner slot; 255 nobody's bomb, 254 not seen
    uint8_t ownerBefore[13 * 32]; // flameOwner before the step
    uint8_t itemBefore[13 * 32];  // the item layer before the step
    int cellBefore[8];            // each slot's cell before the step
    bool remoteBefore[8];         // each slot held a remote control
    int32_t status[8];
};

} // namespace league

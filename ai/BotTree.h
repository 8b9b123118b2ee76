// The controller of one computer player: a `Bot` with the behaviour tree
// that chooses between fetching a bonus, laying a bomb and fleeing, and the
// per-frame routine that rebuilds the bot's grids, ticks the tree and adds
// the two reflexes that run outside it (a bomb in front of an incoming
// monster, the remote control).
//
// The tree: a selector of MoveToBonus, the sequence ConditionBombsLeft ->
// MoveToBombBestBombCell -> ConditionDropBomb, and MoveToSafeCell. The host
// creates one controller per seat at start-up (`tree`) and keeps them for the
// whole process; `zorvik_tick_ai` runs the bot seats after every frame step.
//
// A controller's small state (the tree's statuses and current children, the
// bonus target and the direction memory) can be written to 13 bytes and read
// back; the grids are rebuilt from the record at the next tick.
#pragma once

#include "ai/Bot.h"
#include "ai/bot_nodes.h"
#include "ai/bt.h"

#include <cstdint>

inline constexpr int kSerializationBufferBytes = 64000;

class BotTree : public Bot {
public:
    explicit BotTree(int player);
    // The nodes refer to this controller: it is never copied.
    BotTree(const BotTree&) = delete;
    BotTree& operator=(const BotTree&) = delete;

    // Rebuilds every grid of the bot from the record, in the fixed order.
    void updateGrids();
    // Releases the action buttons, ticks the tree, then the reflexes.
    void tick();

    bool serialize(void* dst);
    bool unserialize(const void* src);
    // The bytes that serialize writes (13).
    int serialize_size();

private:
    bt::Selector root;
    MoveToBonus moveToBonus;
    bt::Sequence bombSequence;
    ConditionBombsLeft conditionBombsLeft;
    MoveToBombBestBombCell moveToBombBestBombCell;
    ConditionDropBomb conditionDropBomb;
    MoveToSafeCell moveToSafeCell;

public:
    bt::BehaviorTree behaviorTree;  // its root is `root`
    uint8_t serializationBuffer[kSerializationBufferBytes]{};
};

// The eight controllers, one per player slot, created by createBots().
extern BotTree* tree[8];

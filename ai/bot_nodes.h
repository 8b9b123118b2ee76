// The leaves of a bot's behaviour tree.
//
// Two kinds: a move node asks its bot for a target cell at every tick and
// walks there, answering `Running` until the bot stands centred on the cell;
// a condition node answers at once. The concrete leaves each name one
// decision of the bot (fetch a bonus, go to the best bomb cell, lay the bomb,
// flee to the best refuge).
#pragma once

#include "ai/bt.h"

class Bot;

class MoveToNode : public bt::Node {
public:
    explicit MoveToNode(Bot& owner) : bot(owner) {}
    bt::Status Update() override;
    void Initialize() override {}
    // The cell to walk to now, or -1.
    virtual int Cell() = 0;

protected:
    // The decision trace of a Cell(): the target and where the bot stands.
    void traceTarget(const char* what, int cell) const;

    Bot& bot;
};

class ConditionNode : public bt::Node {
public:
    explicit ConditionNode(Bot& owner) : bot(owner) {}
    bt::Status Update() override { return Condition() ? bt::Success : bt::Failure; }
    void Initialize() override {}
    virtual bool Condition() = 0;

protected:
    Bot& bot;
};

class MoveToBonus : public MoveToNode {
public:
    using MoveToNode::MoveToNode;
    int Cell() override;
};

class MoveToBombBestBombCell : public MoveToNode {
public:
    using MoveToNode::MoveToNode;
    int Cell() override;
};

class MoveToSafeCell : public MoveToNode {
public:
    using MoveToNode::MoveToNode;
    int Cell() override;
};

class ConditionBombsLeft : public ConditionNode {
public:
    using ConditionNode::ConditionNode;
    bool Condition() override;
};

class ConditionDropBomb : public ConditionNode {
public:
    using ConditionNode::ConditionNode;
    bool Condition() override;
};

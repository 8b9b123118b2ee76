// The bots' behaviour-tree library.
//
// A tree is built once per bot from nodes that live as long as the tree and
// is ticked once per frame. Selectors try their children in order until one
// does not fail, sequences until one does not succeed; a child that answers
// `Running` is resumed directly on the next tick. The library knows nothing
// of the game: the leaves come from the bot code. A tree's progress (every
// node's status, every composite's current child) can be written to a byte
// stream and read back: one byte per leaf, two per composite, depth first.
#pragma once

#include <cstdint>
#include <vector>

struct memstream;

namespace bt {

enum Status : int32_t {
    Invalid = 0,  // never ticked
    Success = 1,
    Failure = 2,
    Running = 3,  // not finished: resume on the next tick
};

class Node {
public:
    virtual ~Node();
    virtual Status Update() = 0;
    virtual void Initialize();
    virtual void Terminate(Status result);
    virtual void serialize(memstream* stream);
    virtual void unserialize(memstream* stream);

    // How a parent runs a child: initialise it unless it is resuming, update
    // it, and let it terminate once it has finished.
    Status Tick();

    Status status = Invalid;
};

class Composite : public Node {
public:
    void serialize(memstream* stream) override;
    // A restored current child that the composite could not resume (beyond
    // the list, or at its end while `Running`) is refused: the composite
    // returns to its fresh state (`Invalid`, child 0) so that it is never
    // ticked as read, and the stream is marked failed for the caller.
    void unserialize(memstream* stream) override;

    std::vector<Node*> children;  // not owned; filled once when the tree is built
    uint8_t current = 0;          // index of the child being worked on
};

class Selector : public Composite {
public:
    Status Update() override;
    void Initialize() override;
};

class Sequence : public Composite {
public:
    Status Update() override;
    void Initialize() override;
};

class BehaviorTree : public Node {
public:
    Status Update() override;
    void serialize(memstream* stream) override;
    void unserialize(memstream* stream) override;

    Node* root = nullptr;  // not owned
};

} // namespace bt

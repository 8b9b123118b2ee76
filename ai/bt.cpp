// The behaviour-tree nodes: the tick, the two composites, the tree root and
// the serialization of their progress.
#include "ai/bt.h"

#include "ai/memstream.h"

namespace bt {

// Control runs down from BehaviorTree through Tick, and each result returns the same way to the
// parent, which decides whether to go on. Composites keep their place in current while a child is
// Running and start again at child 0 otherwise. Saving and restoring walk the nodes in the same
// order, so a stream fits only a tree of the same shape.
Node::~Node() = default;

void Node::Initialize() {}

void Node::Terminate(Status) {}

void Node::serialize(memstream* stream) {
    const uint8_t byte = static_cast<uint8_t>(status);
    memstream_write(stream, &byte, 1);
}

void Node::unserialize(memstream* stream) {
    uint8_t byte = 0;
    memstream_read(stream, &byte, 1);
    status = static_cast<Status>(byte);
}

Status Node::Tick() {
    if (status != Running) Initialize();
    status = Update();
    // A Terminate may change the status, so it is read again afterwards.
    if (status != Running) Terminate(status);
    return status;
}

void Composite::serialize(memstream* stream) {
    Node::serialize(stream);
    memstream_write(stream, &current, 1);
    for (Node* child : children) child->serialize(stream);
}

void Composite::unserialize(memstream* stream) {
    Node::unserialize(stream);
    memstream_read(stream, &current, 1);
    const size_t count = children.size();
    // An index equal to count is normal after a finished run: a Sequence of 3 successes ends with
    // current at 3, and the next Tick resets it. While Running, that reset is skipped and
    // children[3] would be read.
    const bool resumable = current < count || (current == count && status != Running);
    if (!resumable) {
        status = Invalid;
        current = 0;
        memstream_fail(stream);
    }
    for (Node* child : children) child->unserialize(stream);
}

void Selector::Initialize() { current = 0; }

Status Selector::Update() {
    if (children.empty()) return Success;
    for (;;) {
        const Status result = children[current]->Tick();
        if (result == Running) return Running;
        if (result != Failure) return result;
        // Failures are passed within one tick: Failure, Failure, Running leaves current at 2,
        // where the next tick resumes without retrying 0 and 1.
        if (++current == children.size()) return Failure;
    }
}

void Sequence::Initialize() { current = 0; }

Status Sequence::Update() {
    if (children.empty()) return Success;
    for (;;) {
        const Status result = children[current]->Tick();
        if (result == Running) return Running;
        if (result != Success) return result;
        if (++current == children.size()) return Success;
    }
}

Status BehaviorTree::Update() {
    if (root == nullptr) return Failure;
    return root->Tick();
}

void BehaviorTree::serialize(memstream* stream) {
    // The tree's own status is not written; its Initialize does nothing, so no progress depends on
    // it.
    if (root != nullptr) root->serialize(stream);
}

void BehaviorTree::unserialize(memstream* stream) {
    if (root != nullptr) root->unserialize(stream);
}

} // namespace bt

// The behaviour-tree library: the order in which composites run their
// children, resumption of running leaves, and the byte layout of a saved
// tree with its refusal of an impossible current child.
#include "ai/bt.h"
#include "ai/memstream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A leaf that answers a scripted sequence of results and counts its calls.
class ScriptedLeaf : public bt::Node {
public:
    explicit ScriptedLeaf(std::vector<bt::Status> answers) : answers_(std::move(answers)) {}
    bt::Status Update() override {
        ++updates;
        const bt::Status s = answers_[next_ < answers_.size() ? next_ : answers_.size() - 1];
        ++next_;
        return s;
    }
    void Initialize() override { ++initializes; }
    void Terminate(bt::Status) override { ++terminates; }

    int updates = 0;
    int initializes = 0;
    int terminates = 0;

private:
    std::vector<bt::Status> answers_;
    size_t next_ = 0;
};

// A leaf whose Terminate turns a failure into a success.
class ForgivingLeaf : public bt::Node {
public:
    bt::Status Update() override { return bt::Failure; }
    void Terminate(bt::Status s) override {
        if (s == bt::Failure) status = bt::Success;
    }
};

TEST(BehaviorTree, EmptyCompositesSucceed) {
    bt::Selector selector;
    bt::Sequence sequence;
    EXPECT_EQ(selector.Tick(), bt::Success);
    EXPECT_EQ(sequence.Tick(), bt::Success);
}

TEST(BehaviorTree, AllFailingSelectorRestartsFromFirstChild) {
    ScriptedLeaf a({bt::Failure}), b({bt::Failure}), c({bt::Failure});
    bt::Selector selector;
    selector.children = {&a, &b, &c};
    EXPECT_EQ(selector.Tick(), bt::Failure);
    EXPECT_EQ(selector.current, 3);
    EXPECT_EQ(a.updates + b.updates + c.updates, 3);
    // Not running, so the next tick initialises it and starts over at a.
    EXPECT_EQ(selector.Tick(), bt::Failure);
    EXPECT_EQ(a.updates, 2);
    EXPECT_EQ(a.initializes, 2);
}

TEST(BehaviorTree, SelectorStopsAtFirstSuccessSequenceAtFirstFailure) {
    ScriptedLeaf a({bt::Failure}), b({bt::Success}), c({bt::Success});
    bt::Selector selector;
    selector.children = {&a, &b, &c};
    EXPECT_EQ(selector.Tick(), bt::Success);
    EXPECT_EQ(c.updates, 0);

    ScriptedLeaf d({bt::Success}), e({bt::Failure}), f({bt::Success});
    bt::Sequence sequence;
    sequence.children = {&d, &e, &f};
    EXPECT_EQ(sequence.Tick(), bt::Failure);
    EXPECT_EQ(sequence.current, 1);
    EXPECT_EQ(f.updates, 0);

    ScriptedLeaf g({bt::Success}), h({bt::Success});
    bt::Sequence all;
    all.children = {&g, &h};
    EXPECT_EQ(all.Tick(), bt::Success);
}

TEST(BehaviorTree, RunningChildIsResumedWithoutInitialize) {
    ScriptedLeaf first({bt::Failure});
    ScriptedLeaf second({bt::Running, bt::Running, bt::Success});
    bt::Selector selector;
    selector.children = {&first, &second};
    bt::BehaviorTree tree;
    tree.root = &selector;

    EXPECT_EQ(tree.Update(), bt::Running);
    EXPECT_EQ(tree.Update(), bt::Running);
    EXPECT_EQ(tree.Update(), bt::Success);
    // The failing first child is not re-evaluated while the second runs.
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 3);
    EXPECT_EQ(second.initializes, 1);
    EXPECT_EQ(second.terminates, 1);
    // Finished: the next tick starts from the first child again.
    tree.Update();
    EXPECT_EQ(first.updates, 2);
}

TEST(BehaviorTree, TerminateMayChangeTheResult) {
    ForgivingLeaf leaf;
    ScriptedLeaf after({bt::Success});
    bt::Sequence sequence;
    sequence.children = {&leaf, &after};
    EXPECT_EQ(sequence.Tick(), bt::Success);
    EXPECT_EQ(after.updates, 1);
}

// A selector of three leaves, the middle one a sequence of three leaves.
struct SampleTree {
    ScriptedLeaf a{{bt::Failure}};
    ScriptedLeaf s1{{bt::Success}}, s2{{bt::Running}}, s3{{bt::Success}};
    ScriptedLeaf c{{bt::Success}};
    bt::Sequence sequence;
    bt::Selector selector;
    bt::BehaviorTree tree;
    SampleTree() {
        sequence.children = {&s1, &s2, &s3};
        selector.children = {&a, &sequence, &c};
        tree.root = &selector;
    }
};

TEST(BehaviorTreeSerialization, NineByteTreeDepthFirst) {
    SampleTree t;
    ASSERT_EQ(t.tree.Update(), bt::Running);
    uint8_t buffer[32] = {};
    memstream stream;
    memstream_open(&stream, buffer, sizeof buffer);
    t.tree.serialize(&stream);
    ASSERT_FALSE(memstream_failed(&stream));
    ASSERT_EQ(memstream_tell(&stream), 9u);
    const uint8_t expected[9] = {bt::Running, 1, bt::Failure, bt::Running, 1, bt::Success, bt::Running, bt::Invalid,
                                 bt::Invalid};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(buffer[i], expected[i]) << "byte " << i;

    // Restored into a fresh tree, the running leaf resumes without the
    // leaves before it being run again.
    SampleTree restored;
    memstream_rewind(&stream);
    restored.tree.unserialize(&stream);
    EXPECT_FALSE(memstream_failed(&stream));
    restored.tree.Update();
    EXPECT_EQ(restored.a.updates, 0);
    EXPECT_EQ(restored.s1.updates, 0);
    EXPECT_EQ(restored.s2.updates, 1);
    EXPECT_EQ(restored.s2.initializes, 0);
}

TEST(BehaviorTreeSerialization, ImpossibleCurrentChildIsRefused) {
    struct Case {
        uint8_t status;
        uint8_t current;
    };
    // Beyond the list whatever the status; at its end while running.
    for (const Case c : {Case{bt::Running, 3}, Case{bt::Failure, 4}, Case{bt::Running, 200}}) {
        SampleTree t;
        uint8_t buffer[9] = {c.status, c.current, 0, 0, 0, 0, 0, 0, 0};
        memstream stream;
        memstream_open(&stream, buffer, sizeof buffer);
        t.tree.unserialize(&stream);
        EXPECT_TRUE(memstream_failed(&stream));
        EXPECT_EQ(t.selector.status, bt::Invalid);
        EXPECT_EQ(t.selector.current, 0);
        // Ticking starts afresh from the first child instead of reading
        // past the list.
        t.tree.Update();
        EXPECT_EQ(t.a.updates, 1);
    }
    // The end of the list after a finished failure is a state that ticking
    // leaves behind, and is accepted.
    SampleTree t;
    uint8_t buffer[9] = {bt::Failure, 3, 0, 0, 0, 0, 0, 0, 0};
    memstream stream;
    memstream_open(&stream, buffer, sizeof buffer);
    t.tree.unserialize(&stream);
    EXPECT_FALSE(memstream_failed(&stream));
    EXPECT_EQ(t.selector.current, 3);
}

TEST(MemStream, TransfersStayInsideTheBuffer) {
    uint8_t buffer[4] = {};
    memstream stream;
    memstream_open(&stream, buffer, sizeof buffer);
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(memstream_write(&stream, data, 3), 3u);
    EXPECT_EQ(memstream_write(&stream, data, 2), 0u);  // would overflow: nothing written
    EXPECT_TRUE(memstream_failed(&stream));
    EXPECT_EQ(memstream_tell(&stream), 3u);
    EXPECT_EQ(buffer[3], 0);

    memstream_rewind(&stream);
    uint8_t out[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(memstream_read(&stream, out, 2), 2u);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(memstream_read(&stream, out, 5), 0u);  // short read: zeros, failed
    EXPECT_TRUE(memstream_failed(&stream));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[4], 0);

    // A truncated tree restores to fresh statuses rather than garbage.
    SampleTree t;
    uint8_t shortBuffer[3] = {bt::Running, 1, bt::Failure};
    memstream_open(&stream, shortBuffer, sizeof shortBuffer);
    t.tree.unserialize(&stream);
    EXPECT_TRUE(memstream_failed(&stream));
    EXPECT_EQ(t.sequence.status, bt::Invalid);
    EXPECT_EQ(t.c.status, bt::Invalid);
}

} // namespace

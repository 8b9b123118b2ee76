// Invincibility with its blink, the disease countdown and contagion.
#include "core/bonuses.h"
#include "core/record.h"
#include "tests/rules_bombs/rules_helpers.h"
#include "tests/support/arena_fixture.h"

#include <gtest/gtest.h>

using namespace zorvik_test;
using rules_test::openArena;

namespace {

// The blink is the table entry at the count left after the step: 17 goes to 16, and entry 16 is
// the first 0. A count that is over gives 0 although entry 0 holds 1. Going from 1025 to 1024
// lands one past the last entry, and the expected 1 is what entry 0 holds.
TEST(Invincibility, CountsDownAndBlinksByTheTable) {
    const struct {
        uint32_t before, after, blink;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 1}, {17, 16, 0}, {16, 15, 1}, {34, 33, 1}, {1025, 1024, 1}};
    for (const auto& c : cases) {
        openArena(1);
        m.invincibilityTimer[3] = c.before;
        // 7 is a value the table does not hold, so a blink that was not written shows up, also for
        // a timer that is already 0.
        m.invincibleBlink[3] = 7;
        updateInvincibility();
        EXPECT_EQ(m.invincibilityTimer[3], c.after) << c.before;
        EXPECT_EQ(m.invincibleBlink[3], c.blink) << c.before;
    }
}

TEST(Diseases, RunOutAfterTheirFrames) {
    openArena(1);
    m.diseaseState[0] = DiseaseState{2, 1};
    updateDiseases();
    // The frame that brings the count to 0 leaves the kind in place; the next update clears it.
    // Code that looks at the kind alone still sees the disease for that one frame.
    EXPECT_EQ(m.diseaseState[0].kind, 2);
    EXPECT_EQ(m.diseaseState[0].framesLeft, 0);
    updateDiseases();
    EXPECT_EQ(m.diseaseState[0].kind, 0);
}

// Slots share a cell when their lastCell is the same; a rider in a hop or a
// leap is out of reach, a rider losing its kangaroo is not.
TEST(Diseases, PassToHealthySlotsInTheSameCell) {
    const struct {
        const char* what;
        int sick, other;
        uint32_t otherJump;
        int otherStatus;
        bool sameCell, catches;
    } cases[] = {
        {"player to player", 0, 1, 0, 1, true, true},
        {"later slot to earlier", 6, 2, 0, 1, true, true},
        {"player to monster", 1, 7, 0, 1, true, true},
        {"other cell", 0, 1, 0, 1, false, false},
        {"hopping rider", 0, 1, 1, 1, true, false},
        {"leaping rider", 0, 1, 2, 1, true, false},
        {"rider losing its kangaroo", 0, 1, 3, 1, true, true},
        {"dying slot", 0, 1, 0, 4, true, false},
    };
    for (const auto& c : cases) {
        openArena(2);
        placeSlot(c.sick, 5, 5);
        // The two slots are not placed alike even when they share a cell, so contagion must go by
        // the cell and not by equal positions.
        placeSlot(c.other, c.sameCell ? 5 : 6, 5, c.sameCell ? 3 : 0, 0);
        m.playerStatus[c.other] = c.otherStatus;
        m.jumpState[c.other] = c.otherJump;
        m.diseaseState[c.sick] = DiseaseState{5, 300};
        updateDiseases();
        EXPECT_EQ(m.diseaseState[c.sick].framesLeft, 299) << c.what;
        EXPECT_EQ(m.diseaseState[c.other].kind, c.catches ? 5 : 0) << c.what;
        // The catcher starts with a full 800 frames, not the 299 the sick slot has left, and loses
        // none of them in the update that infects it, whether its slot comes before or after the
        // sick one.
        EXPECT_EQ(m.diseaseState[c.other].framesLeft, c.catches ? 800 : 0) << c.what;
    }
}

TEST(Diseases, ASickSlotKeepsItsOwnDisease) {
    openArena(2);
    placeSlot(0, 5, 5);
    placeSlot(1, 5, 5);
    m.diseaseState[0] = DiseaseState{1, 300};
    m.diseaseState[1] = DiseaseState{6, 40};
    updateDiseases();
    EXPECT_EQ(m.diseaseState[1].kind, 6);
    // 39 is its own count less one: contact neither swaps the kind nor starts the count again at
    // 800.
    EXPECT_EQ(m.diseaseState[1].framesLeft, 39);
}

} // namespace

// The rule that a held bomb key lays one bomb when autofire is off: with a
// bomb under the player the seat's bomb byte is let go, and only a new press
// (or, for the keyboard, a key repeat) sets it again. The bombs are placed
// in the record by hand, the way the bomb rules leave them.
#include "tests/input/input_bench.h"

#include "ai/GridFunctions.h"
#include "common/zorvik.h"
#include "core/record.h"

namespace {

class AutofireTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        resetGridMemories();  // the bomb cache is the bots' one
        m.screenMode = 1;
        m.gamePhase = 3;
        m.autofireFlag = 0;
        m.playerCount = 1;
        m.playerControl[0] = kInputSlotBytes * 6;  // seat 6: the left keyboard set
        standOn(0, 3, 5);
    }

    // Puts player p in the middle of cell (x, y).
    static void standOn(int p, int x, int y) {
        m.playerPixelX[p] = static_cast<uint16_t>(16 * x + 4);
        m.playerPixelY[p] = static_cast<uint16_t>(16 * y - 7);
    }

    static void bombAt(int record, int x, int y) {
        m.bombList[record] = Bomb{};
        m.bombList[record].owner = 0;
        m.bombList[record].countdown = 120;
        m.bombList[record].cell = static_cast<uint32_t>(32 * y + x);
        m.bombCount += 1;
    }

    // One frame of the rule, at a frame counter the bomb grid has not seen.
    static void frame() {
        m.frameCounter = freshFrame();
        zorvik_deal_with_autofire();
    }
};

TEST_F(AutofireTest, OffAHeldKeyLaysOneBombPerPress) {
    key(SDL_SCANCODE_LCTRL, true);
    frame();
    EXPECT_EQ(seatByte(6, kBomb), 1);  // no bomb under the player yet
    bombAt(0, 3, 5);
    frame();
    EXPECT_EQ(seatByte(6, kBomb), 0);
    standOn(0, 4, 5);  // walks on, still holding the key
    frame();
    EXPECT_EQ(seatByte(6, kBomb), 0);
    key(SDL_SCANCODE_LCTRL, true, true);  // a key repeat is a new press
    EXPECT_EQ(seatByte(6, kBomb), 1);
}

TEST_F(AutofireTest, OffAHeldControllerButtonLaysOneBomb) {
    m.playerControl[0] = 0;  // seat 0: the first controller
    const int pad = attachRawPad();
    button(pad, 1, true);
    bombAt(0, 3, 5);
    frame();
    EXPECT_EQ(seatByte(0, kBomb), 0);
    standOn(0, 4, 5);
    frame();
    EXPECT_EQ(seatByte(0, kBomb), 0);
    button(pad, 1, false);
    button(pad, 1, true);
    EXPECT_EQ(seatByte(0, kBomb), 1);
}

TEST_F(AutofireTest, OnTheHeldKeyStaysDownOnEveryCell) {
    m.autofireFlag = 1;
    key(SDL_SCANCODE_LCTRL, true);
    for (int x = 3; x < 6; ++x) {
        standOn(0, x, 5);
        bombAt(x, x, 5);
        frame();
        EXPECT_EQ(seatByte(6, kBomb), 1) << x;
    }
}

TEST_F(AutofireTest, OnlyLiveBombsUnderHumansOfARunningRoundCount) {
    struct Case {
        const char* name;
        void (*arrange)();
        uint8_t expected;
    };
    const Case cases[] = {
        {"bomb under the player", [] {}, 0},
        {"round not running", [] { m.gamePhase = 90; }, 1},
        {"bomb in the next cell", [] { m.bombList[0].cell += 1; }, 1},
        {"exploded bomb record", [] { m.bombList[0].countdown = 0; }, 1},
        {"player is a bot", [] { m.playerControl[0] = 64 + kInputSlotBytes * 6; }, 1},
        {"player has no input", [] { m.playerControl[0] = kNoInputSlot; }, 1},
        {"player beyond the players", [] { m.playerCount = 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.gamePhase = 3;
        m.playerCount = 1;
        m.playerControl[0] = kInputSlotBytes * 6;
        m.bombCount = 0;
        bombAt(0, 3, 5);
        key(SDL_SCANCODE_LCTRL, true);
        c.arrange();
        frame();
        EXPECT_EQ(seatByte(6, kBomb), c.expected);
    }
}

} // namespace

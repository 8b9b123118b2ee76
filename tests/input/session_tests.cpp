// A whole session through the frame loop itself: two players on the
// keyboard sets and two pads of different layouts join in the menu, change
// their names, start the match, lay bombs and pause, every input coming
// through SDL's event queue.
#include "tests/input/input_bench.h"

#include "common/zorvik.h"
#include "core/ZorvikHelper.h"
#include "core/record.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"
#include "tests/support/arena_fixture.h"

#include <set>

namespace {

// The odd pad of the game-controller tests: A b3, B b2, D-pad on the hat.
constexpr const char* kOddLayout =
    "Odd Pad,a:b3,b:b2,x:b1,y:b0,back:b9,start:b8,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,";

class SessionTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        noVGA = 1;             // the loop without a window
        setQueryDate(6, 1);    // no Christmas menu
        zorvik_test::startInMenu();
        m.pictureTime = 0;     // past the title
        raw_ = attachRawPad();
        odd_ = attachMappedPad(kOddLayout);
    }
    void TearDown() override {
        setQueryDate(0, 0);
        noVGA = 0;
        InputTest::TearDown();
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) loop();
    }

    // One action on all four devices at once: the keyboard sets by key, the
    // raw pad and the odd pad by their own buttons or hat.
    void all(SDL_Scancode left, SDL_Scancode right, int rawButton, int oddButton, bool down) {
        key(left, down);
        key(right, down);
        button(raw_, rawButton, down);
        if (oddButton >= 0)
            button(odd_, oddButton, down);
        else
            hat(odd_, down ? SDL_HAT_UP : SDL_HAT_CENTERED);
    }

    int raw_ = -1;
    int odd_ = -1;
};

TEST_F(SessionTest, KeyboardAndTwoPadLayoutsJoinNameStartPlayAndPause) {
    // Join: the lay-bomb action of every device.
    all(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 1, 2, true);
    frames(1);
    all(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 1, 2, false);
    ASSERT_EQ(m.playerCount, 4);
    const std::set<int> seats(m.playerControl, m.playerControl + 4);
    EXPECT_EQ(seats, (std::set<int>{0, 7, 42, 49}));  // pads on seats 0 and 1, keyboard sets on 6 and 7

    // Names: up on every device, held past the first look at the keys.
    all(SDL_SCANCODE_W, SDL_SCANCODE_UP, 10, -1, true);
    frames(20);
    all(SDL_SCANCODE_W, SDL_SCANCODE_UP, 10, -1, false);
    for (int offset : {0, 7, 42, 49}) EXPECT_EQ(m.nameLetters[offset], 'b') << offset;

    key(SDL_SCANCODE_RETURN, true);
    frames(1);
    key(SDL_SCANCODE_RETURN, false);
    ASSERT_TRUE(isGameActive());
    ASSERT_EQ(numberOfPlayers(), 4);

    // Play: every device lays a bomb where its player stands.
    frames(70);
    all(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 1, 2, true);
    frames(2);
    all(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, 1, 2, false);
    std::set<uint32_t> owners;
    for (const Bomb& bomb : m.bombList)
        if (bomb.countdown != 0) owners.insert(bomb.owner);
    EXPECT_EQ(owners, (std::set<uint32_t>{0, 1, 2, 3})) << zorvik_test::arenaText();

    // Pause from the keyboard, resume, then pause by holding a pad's start.
    key(SDL_SCANCODE_P, true);
    frames(1);
    EXPECT_TRUE(isGamePaused());
    key(SDL_SCANCODE_P, false);
    key(SDL_SCANCODE_PAUSE, true);
    frames(1);
    EXPECT_FALSE(isGamePaused());
    button(odd_, 8, true);  // the odd pad's start
    frames(3);
    EXPECT_TRUE(isGamePaused());
    button(odd_, 8, false);
    frames(1);
    EXPECT_TRUE(isGamePaused()) << "one pause per hold";
}

} // namespace

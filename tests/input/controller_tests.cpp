// Raw controllers through SDL's virtual joysticks: the button table and its
// masks, hats, the shared stick states and the dead zone, the seat table
// with the seventh and eighth controllers beside the keyboard sets, events
// of a controller without a seat, and unplugging and plugging back.
#include "tests/input/input_bench.h"

#include "common/zorvik.h"
#include "core/record.h"
#include "sdl2/controllers.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"

#include <vector>

namespace {

using ControllerTest = InputTest;

// Feeds attach, button, stick, hat and key changes through the fixture's helpers and checks where
// they end up. A controller is known by its SDL instance id, which getPlayerFromJoystickPort turns
// into a seat; its input then appears in that seat's bytes in m.input.humanInputSlots. Beside the
// seats, the start and select masks hold one bit per controller, while anyButtonPushedMask holds
// one bit per button number. The first controller attached takes seat 0, so tests with a single
// pad look there.
int instanceBit(int instance) { return static_cast<int>(1u << (static_cast<unsigned>(instance) & 31u)); }

// Counts every nonzero byte of the seat, so a test can show that a press set its own byte and no
// other.
int heldBytes(int seat) {
    int held = 0;
    for (uint8_t byte : m.input.humanInputSlots[seat]) held += byte != 0;
    return held;
}

TEST_F(ControllerTest, ButtonsDriveTheirSlotBytesAndTheHeldMask) {
    struct Case {
        int button;
        int byte;  // -1: no slot byte
    };
    // Buttons 6 to 9 are left out because they are select and start, which have their own tests.
    // Ignite and jump each have two buttons, and those without a slot byte must still appear in
    // the mask.
    const Case cases[] = {{0, kIgnite}, {1, kBomb}, {2, kJump}, {3, -1},   {4, kJump}, {5, kIgnite},
                          {10, kUp},    {11, kDown}, {12, kLeft}, {13, kRight}, {14, -1}, {15, -1}};
    const int pad = attachRawPad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        button(pad, c.button, true);
        EXPECT_EQ(heldBytes(0), c.byte < 0 ? 0 : 1);
        if (c.byte >= 0) {
            EXPECT_EQ(seatByte(0, c.byte), 1);
        }
        // The bit is the button number, not the controller: button 13 gives 8192.
        EXPECT_EQ(anyButtonPushedMask, 1 << c.button);
        button(pad, c.button, false);
        EXPECT_EQ(heldBytes(0), 0);
        EXPECT_EQ(anyButtonPushedMask, 0);
    }
    // None of the listed buttons may count as select or start.
    EXPECT_EQ(m.botJoinCounter, 0);
    EXPECT_EQ(m.input.startPressed, 0);
}

// The same buttons 5 and 4 give ignite and jump in the table above, where cheat mode is not
// switched on.
TEST_F(ControllerTest, ShoulderButtonsGiveTheCheatsInCheatMode) {
    m.screenMode = 1;
    m.gamePhase = 3;
    cheatMode = 1;
    const int pad = attachRawPad();
    button(pad, 5, true);
    EXPECT_EQ(m.apocalypseTimer, 2);
    button(pad, 4, true);
    EXPECT_EQ(m.noMonsterMode, 1);
}

TEST_F(ControllerTest, StartSetsTheStartByteAndItsReleaseLeavesIt) {
    const int pad = attachRawPad();
    for (int start : {7, 9}) {
        SCOPED_TRACE(start);
        // Cleared by hand because the release leaves the byte at 1; otherwise the second button
        // would pass on the first one's press.
        m.input.startPressed = 0;
        button(pad, start, true);
        EXPECT_EQ(m.input.startPressed, 1);
        EXPECT_EQ(anyStartButtonPushedMask, instanceBit(pad));
        button(pad, start, false);
        EXPECT_EQ(m.input.startPressed, 1);
        EXPECT_EQ(anyStartButtonPushedMask, 0);
    }
}

// Button 11 is down. Button 7 is never released here, so it is the direction alone that clears the
// mask bit.
TEST_F(ControllerTest, ADirectionDropsTheHeldStartOfItsController) {
    const int pad = attachRawPad();
    button(pad, 7, true);
    button(pad, 11, true);
    EXPECT_EQ(anyStartButtonPushedMask, 0);
    EXPECT_EQ(seatByte(0, kDown), 1);
}

TEST_F(ControllerTest, AControllersHeldSelectBlocksTheKeyboards) {
    const int pad = attachRawPad();
    button(pad, 6, true);
    EXPECT_EQ(m.botJoinCounter, 1);
    EXPECT_EQ(anySelectButtonPushedMask, instanceBit(pad));
    key(SDL_SCANCODE_SPACE, true);
    // Released although it did not count, so that the next press of the key is a new one.
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(m.botJoinCounter, 1);
    button(pad, 6, false);
    EXPECT_EQ(anySelectButtonPushedMask, 0);
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(m.botJoinCounter, 2);
    button(pad, 8, true);  // the keyboard holds select now
    EXPECT_EQ(m.botJoinCounter, 2);
}

TEST_F(ControllerTest, HatPositionsWriteTheFourDirections) {
    struct Case {
        int value;
        uint8_t up, down, left, right;
    };
    // Nothing is reset between rows, so each position must also clear what the one before it set:
    // going from right-up to down turns two bytes off and one on.
    const Case cases[] = {{SDL_HAT_UP, 1, 0, 0, 0},       {SDL_HAT_RIGHT, 0, 0, 0, 1},     {SDL_HAT_RIGHTUP, 1, 0, 0, 1},
                          {SDL_HAT_DOWN, 0, 1, 0, 0},     {SDL_HAT_RIGHTDOWN, 0, 1, 0, 1}, {SDL_HAT_LEFT, 0, 0, 1, 0},
                          {SDL_HAT_LEFTUP, 1, 0, 1, 0},   {SDL_HAT_LEFTDOWN, 0, 1, 1, 0},  {SDL_HAT_CENTERED, 0, 0, 0, 0}};
    const int pad = attachRawPad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        hat(pad, c.value);
        EXPECT_EQ(seatByte(0, kUp), c.up);
        EXPECT_EQ(seatByte(0, kDown), c.down);
        EXPECT_EQ(seatByte(0, kLeft), c.left);
        EXPECT_EQ(seatByte(0, kRight), c.right);
    }
}

TEST_F(ControllerTest, HatUpAndDownAtOnceWritesNothing) {
    const int pad = attachRawPad();
    // Sets two bytes first, so that an ignored value can be told apart from one that clears the
    // directions.
    hat(pad, SDL_HAT_LEFTUP);
    hat(pad, SDL_HAT_UP | SDL_HAT_DOWN);
    EXPECT_EQ(seatByte(0, kUp), 1);
    EXPECT_EQ(seatByte(0, kLeft), 1);
    EXPECT_EQ(seatByte(0, kDown), 0);
}

TEST_F(ControllerTest, TheDeadZonesOwnValueCountsAsCentred) {
    struct Case {
        int axis, value;
        uint8_t up, down, left, right;
    };
    // A stick counts only when it is strictly beyond the dead zone: 8000 is centred, 8001 is
    // right. Axes 2 and 3 act like 0 and 1. The rows run in order on one pad, and the zero rows
    // bring an axis back before another one moves. -32768 is included because it has no positive
    // counterpart in 16 bits.
    const Case cases[] = {{0, 8000, 0, 0, 0, 0},  {0, 8001, 0, 0, 0, 1},  {0, -8000, 0, 0, 0, 0}, {0, -8001, 0, 0, 1, 0},
                          {0, 0, 0, 0, 0, 0},     {1, 8001, 0, 1, 0, 0},  {1, 8000, 0, 0, 0, 0},  {1, -32768, 1, 0, 0, 0},
                          {1, 0, 0, 0, 0, 0},     {2, 32767, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0},     {3, -9000, 1, 0, 0, 0}};
    const int pad = attachRawPad();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " value " << c.value);
        stick(pad, c.axis, c.value);
        EXPECT_EQ(seatByte(0, kUp), c.up);
        EXPECT_EQ(seatByte(0, kDown), c.down);
        EXPECT_EQ(seatByte(0, kLeft), c.left);
        EXPECT_EQ(seatByte(0, kRight), c.right);
    }
}

TEST_F(ControllerTest, TheDeadZoneFollowsItsSetting) {
    joystickDeadZone = 300;
    const int pad = attachRawPad();
    // 301 is just beyond the new setting but well inside the 8000 of the test above.
    stick(pad, 0, 301);
    EXPECT_EQ(seatByte(0, kRight), 1);
}

TEST_F(ControllerTest, StickStatesAreSharedByAllControllers) {
    const int first = attachRawPad();
    const int second = attachRawPad();
    stick(first, 0, 20000);
    EXPECT_EQ(seatByte(0, kRight), 1);
    stick(second, 2, 20000);
    stick(second, 2, 0);  // the second stick back in the centre
    // The first pad's axis 0 is still at 20000 in the shared states, so the second pad's own event
    // writes right into seat 1 although both its sticks are centred.
    EXPECT_EQ(seatByte(1, kRight), 1);
    EXPECT_EQ(seatByte(1, kLeft), 0);
}

TEST_F(ControllerTest, AxesBeyondTheTwoSticksAreIgnored) {
    const int pad = attachRawPad();
    // Both values are at the end of the range, so the dead zone cannot be what hides them.
    stick(pad, 4, 32767);
    stick(pad, 5, -32768);
    EXPECT_EQ(heldBytes(0), 0);
}

TEST_F(ControllerTest, DemoCheckModeKeepsTheMasksButNotTheSeats) {
    checkDemoMode = 1;
    const int pad = attachRawPad();
    button(pad, 7, true);
    button(pad, 6, true);
    button(pad, 1, true);
    EXPECT_EQ(heldBytes(0), 0);
    EXPECT_EQ(m.input.startPressed, 0);
    EXPECT_EQ(m.botJoinCounter, 0);
    EXPECT_EQ(anyStartButtonPushedMask, instanceBit(pad));
    EXPECT_EQ(anySelectButtonPushedMask, instanceBit(pad));
    // Start and select are counted here as well as in their own masks: 128 + 64 + 2.
    EXPECT_EQ(anyButtonPushedMask, (1 << 7) | (1 << 6) | (1 << 1));
}

TEST_F(ControllerTest, ControllersPresentAtTheFirstPollTakeSeatsInOrder) {
    int instances[3];
    for (int& instance : instances) {
        // Attached through SDL directly, with no poll in between, so that all three reports wait
        // for the same pollEvent.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        instance = SDL_JoystickGetDeviceInstanceID(index);
    }
    pollEvent();  // three device-added reports in one go
    for (int k = 0; k < 3; ++k) EXPECT_EQ(getPlayerFromJoystickPort(instances[k]), k);
    EXPECT_EQ(joysticks[3], nullptr);
}

TEST_F(ControllerTest, TheSeventhAndEighthControllersShareSeatsWithTheKeyboardSets) {
    std::vector<int> pads;
    for (int k = 0; k < 8; ++k) pads.push_back(attachRawPad());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(getPlayerFromJoystickPort(pads[k]), k);
    // A slot byte does not remember who set it, so the last event wins: a release from either
    // device clears it even while the other still holds its button.
    button(pads[6], 1, true);
    EXPECT_EQ(seatByte(6, kBomb), 1);
    key(SDL_SCANCODE_LCTRL, false);  // seat 6's keyboard bomb key lets go of the same byte
    EXPECT_EQ(seatByte(6, kBomb), 0);
    key(SDL_SCANCODE_RIGHT, true);
    button(pads[7], 13, true);
    button(pads[7], 13, false);  // and seat 7's pad lets go of the keyboard's right
    EXPECT_EQ(seatByte(7, kRight), 0);
    EXPECT_EQ(logged(), "");
}

TEST_F(ControllerTest, ANinthControllerStaysWithoutASeatAndSilent) {
    std::vector<int> pads;
    for (int k = 0; k < 9; ++k) pads.push_back(attachRawPad());
    for (int k = 0; k < 8; ++k) EXPECT_EQ(joysticksInstance[k], pads[k]);
    EXPECT_EQ(SDL_JoystickFromInstanceID(pads[8]), nullptr);  // closed: SDL reports nothing of it
    EXPECT_EQ(logged(), "");
    // The freed seat goes to the next controller that arrives; the ninth, still plugged in, does
    // not move up into it.
    detach(pads[3]);
    const int back = attachRawPad();
    EXPECT_EQ(getPlayerFromJoystickPort(back), 3);
}

// Only a controller opened by someone else can report without a seat.
TEST_F(ControllerTest, AnOpenControllerWithoutASeatIsReportedAndDrivesSeatZero) {
    std::vector<int> pads;
    for (int k = 0; k < 9; ++k) pads.push_back(attachRawPad());
    SDL_Joystick* ninth = nullptr;
    // SDL opens by device index, which can shift as devices come and go, so the index is looked up
    // from the instance id.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == pads[8]) ninth = SDL_JoystickOpen(index);
    ASSERT_NE(ninth, nullptr);
    pollEvent();
    const std::string reports = logged();  // its resting axes, reported as well
    button(pads[8], 2, true);
    EXPECT_EQ(seatByte(0, kJump), 1);
    // The log accumulates, so the earlier text is put in front; the press must add exactly one
    // line.
    EXPECT_EQ(logged(), reports + "Error getPlayerFromJoystickPort " + std::to_string(pads[8]) + "\n");
    SDL_JoystickClose(ninth);
}

TEST_F(ControllerTest, TrackBallsAreIgnored) {
    const int pad = attachRawPad();
    SDL_Event e{};
    e.type = SDL_JOYBALLMOTION;
    e.jball.which = pad;
    e.jball.xrel = 40;
    e.jball.yrel = -40;
    // The event is queued by hand, since a virtual joystick is attached with axes, buttons and
    // hats but no balls. SDL_PushEvent returns 1 when the event was queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    pollEvent();
    EXPECT_EQ(heldBytes(0), 0);
    EXPECT_EQ(anyButtonPushedMask, 0);
}

TEST_F(ControllerTest, UnpluggingMidRoundFreesTheSeatAndReleasesWhatWasHeld) {
    m.screenMode = 1;
    m.gamePhase = 3;
    const int first = attachRawPad();
    const int second = attachRawPad();
    // None of the three buttons is a direction, which would drop the held start before the
    // unplugging could.
    button(first, 7, true);
    button(first, 6, true);
    button(first, 1, true);
    detach(first);
    EXPECT_EQ(joysticks[0], nullptr);
    // The other controller keeps seat 1; seats do not close up when one is freed.
    EXPECT_EQ(getPlayerFromJoystickPort(second), 1);
    EXPECT_EQ(anyStartButtonPushedMask, 0);  // a pulled pad must not keep the round paused or escaping
    EXPECT_EQ(anySelectButtonPushedMask, 0);
    EXPECT_EQ(anyButtonPushedMask, 0);
    EXPECT_EQ(seatByte(0, kBomb), 0);

    const int back = attachRawPad();
    // SDL gives a replugged device a new instance id, so the seat comes back because it is free,
    // not because the pad is recognised.
    EXPECT_NE(back, first);
    EXPECT_EQ(getPlayerFromJoystickPort(back), 0);
    button(back, 1, true);
    EXPECT_EQ(seatByte(0, kBomb), 1);
    EXPECT_EQ(logged(), "");
}

} // namespace

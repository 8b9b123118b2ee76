// The two keyboard sets and the special keys, through SDL's event queue:
// which slot byte each key drives, one bot per press of Space, the start
// keys, pause and escape, the debug keys, demo-check mode and the keys that
// have no place in the one-byte key table.
#include "tests/input/input_bench.h"

#include "common/zorvik.h"
#include "core/record.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"

namespace {

using KeyboardTest = InputTest;

// Number of set bytes among the eight human slots.
int heldBytes() {
    int held = 0;
    // Any nonzero byte counts as one. Together with a check of one seatByte, a result of 1 proves
    // that no other byte of any seat was touched.
    for (const auto& slot : m.input.humanInputSlots)
        for (uint8_t byte : slot) held += byte != 0;
    return held;
}

struct KeyCase {
    SDL_Scancode scancode;
    int seat;
    int byte;
};

// Arrow-side keys drive seat 7 and the WASD side seat 6. Several keys may share one byte, so each
// is pressed and released alone.
constexpr KeyCase kKeys[] = {
    {SDL_SCANCODE_UP, 7, kUp},          {SDL_SCANCODE_DOWN, 7, kDown},        {SDL_SCANCODE_LEFT, 7, kLeft},
    {SDL_SCANCODE_RIGHT, 7, kRight},    {SDL_SCANCODE_RCTRL, 7, kBomb},       {SDL_SCANCODE_END, 7, kBomb},
    {SDL_SCANCODE_KP_0, 7, kBomb},      {SDL_SCANCODE_RGUI, 7, kBomb},        {SDL_SCANCODE_RALT, 7, kIgnite},
    {SDL_SCANCODE_KP_PERIOD, 7, kIgnite}, {SDL_SCANCODE_PAGEDOWN, 7, kIgnite}, {SDL_SCANCODE_RSHIFT, 7, kJump},
    {SDL_SCANCODE_HOME, 7, kJump},      {SDL_SCANCODE_F1, 7, kJump},          {SDL_SCANCODE_F2, 7, kIgnite},
    {SDL_SCANCODE_W, 6, kUp},           {SDL_SCANCODE_S, 6, kDown},           {SDL_SCANCODE_A, 6, kLeft},
    {SDL_SCANCODE_D, 6, kRight},        {SDL_SCANCODE_LCTRL, 6, kBomb},       {SDL_SCANCODE_LGUI, 6, kBomb},
    {SDL_SCANCODE_LALT, 6, kIgnite},    {SDL_SCANCODE_LSHIFT, 6, kJump},
};

TEST_F(KeyboardTest, EveryKeyOfBothSetsDrivesItsOneSlotByte) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        key(c.scancode, true);
        EXPECT_EQ(seatByte(c.seat, c.byte), 1);
        EXPECT_EQ(heldBytes(), 1);
        // The mask has 32 bits, so a key is folded into it by its scancode modulo 32: right Ctrl,
        // 228, gives bit 4. Keys 32 apart share a bit, as W (26) and F1 (58) do, which is harmless
        // here because one key is down at a time.
        EXPECT_NE(anyButtonPushedMask & (1 << (c.scancode % 32)), 0);
        key(c.scancode, false);
        EXPECT_EQ(heldBytes(), 0);
        EXPECT_EQ(anyButtonPushedMask, 0);
    }
}

TEST_F(KeyboardTest, SpaceAddsOneBotPerPressNotPerRepeat) {
    key(SDL_SCANCODE_SPACE, true);
    // Only the repeat flag tells these from new presses, as no release comes between them.
    key(SDL_SCANCODE_SPACE, true, true);
    key(SDL_SCANCODE_SPACE, true, true);
    EXPECT_EQ(m.botJoinCounter, 1);
    key(SDL_SCANCODE_SPACE, false);
    EXPECT_EQ(m.botJoinCounter, 1);
    key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(m.botJoinCounter, 2);
}

TEST_F(KeyboardTest, ReturnStartsAndItsReleaseLeavesTheStartByte) {
    key(SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(m.input.startPressed, 1);
    EXPECT_EQ(m.input.inputChangedFlag, 1);
    // Cleared by hand so that the check after the release shows whether the release itself raises
    // it.
    m.input.inputChangedFlag = 0;
    key(SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(m.input.startPressed, 1);  // cleared only after the frame step
    EXPECT_EQ(m.input.inputChangedFlag, 0);
}

TEST_F(KeyboardTest, KeypadEnterStartsAndJumpsOnSeatSeven) {
    key(SDL_SCANCODE_KP_ENTER, true);
    EXPECT_EQ(m.input.startPressed, 1);
    EXPECT_EQ(seatByte(7, kJump), 1);
    // The start byte lies outside the seat slots, so only the jump is counted here.
    EXPECT_EQ(heldBytes(), 1);
    key(SDL_SCANCODE_KP_ENTER, false);
    EXPECT_EQ(seatByte(7, kJump), 0);
    EXPECT_EQ(m.input.startPressed, 1);
}

TEST_F(KeyboardTest, PTogglesThePauseAtEveryPressAndRepeat) {
    m.screenMode = 1;
    m.gamePhase = 3;
    key(SDL_SCANCODE_P, true);
    EXPECT_EQ(m.pauseFlag, 4);
    // Unlike Space, a repeat of P counts as a press, so the flag goes from 4 back to 0.
    key(SDL_SCANCODE_P, true, true);
    EXPECT_EQ(m.pauseFlag, 0);
    key(SDL_SCANCODE_P, false);
    EXPECT_EQ(m.pauseFlag, 0);
    key(SDL_SCANCODE_PAUSE, true);
    EXPECT_EQ(m.pauseFlag, 4);
}

TEST_F(KeyboardTest, EscapeLeavesARoundOnlyAfterSixtyFramesAndQuitsFromTheMenu) {
    struct Case {
        const char* name;
        uint8_t screenMode;
        int frames;
        uint8_t escPressed;
        int quits;
    };
    const Case cases[] = {
        {"round, frame 60", 1, 60, 0, 0},
        {"round, frame 61", 1, 61, 1, 0},
        {"menu", 83, 0, 1, 1},
    };
    // The cases share one record, so the flags and the frame count are set anew for each. The
    // limit is strict: 60 frames are too few, 61 are enough. In the menu the count is 0, yet
    // Escape works and also sets done.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.screenMode = c.screenMode;
        m.gamePhase = 3;
        m.escPressed = 0;
        beeingPlaying = c.frames;
        done = 0;
        key(SDL_SCANCODE_ESCAPE, true);
        // The checks follow the release, so they also show that letting go of Escape does not take
        // the request back.
        key(SDL_SCANCODE_ESCAPE, false);
        EXPECT_EQ(m.escPressed, c.escPressed);
        EXPECT_EQ(done, c.quits);
    }
}

TEST_F(KeyboardTest, DebugKeysGiveTheirGiftsOnlyInCheatMode) {
    m.screenMode = 1;
    m.gamePhase = 3;
    key(SDL_SCANCODE_F1, true);
    key(SDL_SCANCODE_F2, true);
    EXPECT_EQ(m.noMonsterMode, 0);
    EXPECT_EQ(m.apocalypseTimer, 0);
    // Both keys are released before cheat mode is turned on, so the second half starts from new
    // presses.
    key(SDL_SCANCODE_F1, false);
    key(SDL_SCANCODE_F2, false);

    cheatMode = 1;
    key(SDL_SCANCODE_F1, true);
    EXPECT_EQ(m.noMonsterMode, 1);  // the cheat's last gift
    EXPECT_EQ(seatByte(7, kJump), 1);
    // F1 is still held, so this also shows that the two keys work side by side, each with its gift
    // and its seat byte.
    key(SDL_SCANCODE_F2, true);
    EXPECT_EQ(m.apocalypseTimer, 2);
    EXPECT_EQ(seatByte(7, kIgnite), 1);
}

TEST_F(KeyboardTest, DemoCheckModeIgnoresTheSeatsButKeepsMasksPauseAndEscape) {
    checkDemoMode = 1;
    m.screenMode = 1;
    m.gamePhase = 3;
    // Above the limit of 60 frames, so that Escape can be accepted at the end of the test.
    beeingPlaying = 100;
    key(SDL_SCANCODE_LEFT, true);
    key(SDL_SCANCODE_SPACE, true);
    key(SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(heldBytes(), 0);
    EXPECT_EQ(m.botJoinCounter, 0);
    EXPECT_EQ(m.input.startPressed, 0);
    // The three scancodes 80, 44 and 40 give bits 16, 12 and 8. The mask is compared before P is
    // pressed, because P would add a bit of its own.
    EXPECT_EQ(anyButtonPushedMask,
              (1 << (SDL_SCANCODE_LEFT % 32)) | (1 << (SDL_SCANCODE_SPACE % 32)) | (1 << (SDL_SCANCODE_RETURN % 32)));
    key(SDL_SCANCODE_P, true);
    EXPECT_EQ(m.pauseFlag, 4);
    key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_EQ(m.escPressed, 1);
}

TEST_F(KeyboardTest, APressDuringATimedPictureRaisesItsExitFlag) {
    m.pictureTime = 50;
    // A release without a press comes first, to show that only a press raises the flag.
    key(SDL_SCANCODE_W, false);
    EXPECT_EQ(pic_timeExit, 0);
    key(SDL_SCANCODE_W, true);
    EXPECT_EQ(pic_timeExit, 1);
    EXPECT_EQ(m.input.inputChangedFlag, 1);
}

// Scancodes above 255 cut to one byte would land on P (Brightness Down) or
// A (Media Stop).
TEST_F(KeyboardTest, KeysBeyondTheOneByteTableDoNothing) {
    // A running round, where a key mistaken for P would show in pauseFlag.
    m.screenMode = 1;
    m.gamePhase = 3;
    // Brightness Down is 275, and 275 - 256 = 19 is P; Media Stop is 260, and 260 - 256 = 4 is A.
    // The mask must stay 0 too, so such keys have to be turned away before any bit is set.
    for (SDL_Scancode scancode : {SDL_SCANCODE_BRIGHTNESSDOWN, SDL_SCANCODE_AUDIOSTOP}) {
        SCOPED_TRACE(SDL_GetScancodeName(scancode));
        key(scancode, true);
        EXPECT_EQ(m.pauseFlag, 0);
        EXPECT_EQ(heldBytes(), 0);
        EXPECT_EQ(anyButtonPushedMask, 0);
    }
}

TEST_F(KeyboardTest, TheWindowsCloseRequestEndsTheProgram) {
    SDL_Event e{};
    // Sent as its own event type rather than through key(), so it reaches done without Escape or
    // the screen mode playing a part.
    e.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    pollEvent();
    EXPECT_EQ(done, 1);
}

} // namespace

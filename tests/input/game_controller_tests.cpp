// Controllers that SDL recognises as game controllers: their buttons and
// sticks land on the same actions as the raw layout whatever raw numbers
// their maker chose, their raw events are not counted a second time, a
// mapping file beside the program or named by SDL_GAMECONTROLLERCONFIG_FILE
// is honoured, and unplugging and plugging back keeps the translation.
#include "tests/input/input_bench.h"

#include "common/zorvik.h"
#include "core/record.h"
#include "sdl2/controllers.h"
#include "sdl2/input_state.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using GameControllerTest = InputTest;

// A pad whose maker put everything elsewhere: A on raw button 3, B on 2, the
// D-pad on the hat, the left stick on axes 1 (x) and 0 (y).
constexpr const char* kOddLayout =
    "Odd Pad,a:b3,b:b2,x:b1,y:b0,back:b9,start:b8,leftshoulder:b5,rightshoulder:b4,"
    "dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,leftx:a1,lefty:a0,rightx:a3,righty:a2,";

int heldBytes(int seat) {
    int held = 0;
    for (uint8_t byte : m.input.humanInputSlots[seat]) held += byte != 0;
    return held;
}

TEST_F(GameControllerTest, StandardButtonsLandOnTheirActionsNotOnTheirRawNumbers) {
    // SDL's virtual game controller: back b4, start b6, D-pad b11-b14. Read
    // raw, b4 would be L, b6 select and b11 down.
    struct Case {
        int rawButton;
        int byte;
    };
    const Case cases[] = {{0, kIgnite}, {1, kBomb}, {2, kJump}, {11, kUp}, {12, kDown}, {13, kLeft}, {14, kRight}};
    const int pad = attachStandardController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rawButton);
        button(pad, c.rawButton, true);
        EXPECT_EQ(seatByte(0, c.byte), 1);
        EXPECT_EQ(heldBytes(0), 1);
        button(pad, c.rawButton, false);
        EXPECT_EQ(heldBytes(0), 0);
    }
    button(pad, 6, true);  // start
    EXPECT_EQ(m.input.startPressed, 1);
    EXPECT_EQ(anyStartButtonPushedMask, 1 << (pad & 31));
    EXPECT_EQ(anyButtonPushedMask, 1 << 7);
    EXPECT_EQ(m.botJoinCounter, 0);
    button(pad, 4, true);  // back: select
    EXPECT_EQ(m.botJoinCounter, 1);
    EXPECT_EQ(anySelectButtonPushedMask, 1 << (pad & 31));
    EXPECT_EQ(logged(), "");
}

// The same presses on a raw pad and on the odd pad give the same seat bytes.
TEST_F(GameControllerTest, TwoLayoutsGiveTheSameActions) {
    const int raw = attachRawPad();
    const int odd = attachMappedPad(kOddLayout);
    struct Step {
        const char* name;
        void (*raw)(int pad, bool down);
        void (*odd)(int pad, bool down);
    };
    const Step steps[] = {
        {"ignite", [](int pad, bool down) { button(pad, 0, down); }, [](int pad, bool down) { button(pad, 3, down); }},
        {"lay bomb", [](int pad, bool down) { button(pad, 1, down); }, [](int pad, bool down) { button(pad, 2, down); }},
        {"jump", [](int pad, bool down) { button(pad, 2, down); }, [](int pad, bool down) { button(pad, 1, down); }},
        {"D-pad up", [](int pad, bool down) { button(pad, 10, down); },
         [](int pad, bool down) { hat(pad, down ? SDL_HAT_UP : SDL_HAT_CENTERED); }},
        {"D-pad left", [](int pad, bool down) { button(pad, 12, down); },
         [](int pad, bool down) { hat(pad, down ? SDL_HAT_LEFT : SDL_HAT_CENTERED); }},
        {"stick right", [](int pad, bool down) { stick(pad, 0, down ? 30000 : 0); },
         [](int pad, bool down) { stick(pad, 1, down ? 30000 : 0); }},
        {"stick down", [](int pad, bool down) { stick(pad, 1, down ? 30000 : 0); },
         [](int pad, bool down) { stick(pad, 0, down ? 30000 : 0); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.raw(raw, true);
        step.odd(odd, true);
        for (int byte = 0; byte < kInputSlotBytes; ++byte) EXPECT_EQ(seatByte(1, byte), seatByte(0, byte)) << byte;
        EXPECT_EQ(heldBytes(1), 1);
        step.raw(raw, false);
        step.odd(odd, false);
        EXPECT_EQ(heldBytes(0), 0);
        EXPECT_EQ(heldBytes(1), 0);
    }
    EXPECT_EQ(logged(), "");
}

TEST_F(GameControllerTest, TriggersAreNotSticks) {
    const int pad = attachStandardController();
    stick(pad, 4, 32767);
    stick(pad, 5, 32767);
    EXPECT_EQ(heldBytes(0), 0);
    EXPECT_EQ(axis[0], 0);
}

TEST_F(GameControllerTest, UnplugAndReplugKeepsTheSeatAndTheTranslation) {
    const int raw = attachRawPad();
    const int pad = attachMappedPad(kOddLayout);
    ASSERT_EQ(getPlayerFromJoystickPort(pad), 1);
    button(pad, 8, true);  // start, held while it is pulled
    detach(pad);
    EXPECT_EQ(joysticks[1], nullptr);
    EXPECT_EQ(anyStartButtonPushedMask, 0);
    const int back = attachMappedPad(kOddLayout);
    EXPECT_EQ(getPlayerFromJoystickPort(back), 1);
    EXPECT_EQ(getPlayerFromJoystickPort(raw), 0);
    button(back, 2, true);
    EXPECT_EQ(seatByte(1, kBomb), 1);
    EXPECT_EQ(heldBytes(1), 1);
    EXPECT_EQ(logged(), "");
}

// Writes `text` into `path` for the life of the object.
struct TemporaryFile {
    std::string path;
    TemporaryFile(std::string where, const std::string& text) : path(std::move(where)) {
        FILE* file = fopen(path.c_str(), "w");
        EXPECT_NE(file, nullptr) << path;
        if (file) {
            fputs(text.c_str(), file);
            fclose(file);
        }
    }
    ~TemporaryFile() { remove(path.c_str()); }
};

// The product number of the pad the mapping files list (a file beside the
// program is seen by every test running at the same time).
constexpr int kListedPad = 4;

// The pad's GUID is known only once SDL has seen it, so the mapping file is
// written for the GUID of a first visit.
std::string listedPadMapping(const std::string& guid) {
    return guid + ",Listed Pad,a:b3,b:b2,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,platform:" +
           SDL_GetPlatform() + ",\n";
}

TEST_F(GameControllerTest, AMappingFileNamedByTheEnvironmentIsHonoured) {
    const std::string guid = rawPadGuid("Listed Pad", kListedPad);
    char name[] = "/tmp/zorvik-input-XXXXXX";
    const int descriptor = mkstemp(name);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    TemporaryFile file(name, listedPadMapping(guid));
    SDL_Quit();  // SDL reads the variable when it starts
    setenv("SDL_GAMECONTROLLERCONFIG_FILE", name, 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    const int pad = attachRawPad("Listed Pad", kListedPad);
    button(pad, 2, true);  // B by the file; raw it would be jump
    EXPECT_EQ(seatByte(0, kBomb), 1);
    EXPECT_EQ(heldBytes(0), 1);
}

TEST_F(GameControllerTest, AMappingFileBesideTheProgramIsHonoured) {
    const std::string guid = rawPadGuid("Listed Pad", kListedPad);
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    TemporaryFile file(std::string(base) + "gamecontrollerdb.txt", listedPadMapping(guid));
    SDL_free(base);
    SDL_Quit();  // the file is read when the first controller arrives
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int pad = attachRawPad("Listed Pad", kListedPad);
    hat(pad, SDL_HAT_DOWN);
    button(pad, 3, true);
    EXPECT_EQ(seatByte(0, kDown), 1);
    EXPECT_EQ(seatByte(0, kIgnite), 1);
    EXPECT_EQ(heldBytes(0), 2);
}

} // namespace

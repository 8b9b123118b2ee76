// The bench of the input tests: the fixture that starts SDL and drives keys
// and virtual controllers through its event queue.
#include "tests/input/input_bench.h"

#include "common/logger.h"
#include "common/zorvik.h"
#include "core/record.h"
#include "sdl2/controllers.h"
#include "sdl2/host.h"
#include "sdl2/input_state.h"

#include <cstdlib>
#include <cstring>

namespace {

// Gives each input test a fresh SDL and a cleared record, then feeds it input through SDL and
// calls pollEvent, so that the program's own event code does the work. Keys are pushed as finished
// events, while buttons, hats and axes are set on virtual devices whose changes SDL reports. A pad
// must be attached before its helpers are used, because they look it up by instance number among
// the devices that pollEvent has opened.
SDL_Joystick* handleOf(int instance) {
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    EXPECT_NE(joystick, nullptr) << "controller " << instance << " is not open";
    return joystick;
}

int attach(SDL_JoystickType type, const char* name, int product, const char* mapping) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = static_cast<Uint16>(type);
    desc.naxes = 6;
    desc.nbuttons = 16;
    desc.nhats = 1;
    desc.vendor_id = 0x5a4f;
    desc.product_id = static_cast<Uint16>(product);
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    const int instance = SDL_JoystickGetDeviceInstanceID(index);
    // The mapping must be in place before the first pollEvent below, where the program meets the
    // new device. A mapping line is the GUID followed by the caller's text, which starts with a
    // pad name, as in "Odd Pad,a:b3,b:b2".
    if (mapping) {
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        const std::string line = std::string(guid) + "," + mapping;
        EXPECT_GE(SDL_GameControllerAddMapping(line.c_str()), 0) << SDL_GetError();
    }
    pollEvent();  // the device joins a seat
    pollEvent();  // and reports its resting axes
    return instance;
}

} // namespace

void InputTest::SetUp() {
    // Both variables must be set before SDL_Init. Without the second one SDL drops controller
    // input while no window has the focus.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    std::memset(&m, 0, sizeof m);
    m.screenMode = 83;  // the menu
    m.autofireFlag = 1;
    // The zero left by memset would mean seat 0, since a control is the seat times 7: seat 6 is
    // 42, seat 7 is 49.
    for (int32_t& control : m.playerControl) control = kNoInputSlot;
    selectPressed = 0;
    selectPressedPlayerNumber = 0;
    checkDemoMode = 0;
    cheatMode = 0;
    pic_timeExit = 0;
    anyButtonPushedMask = 0;
    anyStartButtonPushedMask = 0;
    anySelectButtonPushedMask = 0;
    for (int& state : axis) state = 0;
    joystickDeadZone = 8000;
    beeingPlaying = 0;
    done = 0;
    traceMask = 257 | 1024;  // the controller traces run too (the debug level discards them)
    log_ = tmpfile();
    ASSERT_NE(log_, nullptr);
    logDebug = log_;
    pollEvent();  // whatever SDL queued at start
}

void InputTest::TearDown() {
    // Counts down because detaching a device moves the ones after it to lower indices.
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index)
        if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
    // The removals are handled while SDL still runs; this empties the seats checked next.
    pollEvent();
    for (int k = 0; k < kControllerSeats; ++k) EXPECT_EQ(joysticks[k], nullptr) << "seat " << k << " kept its controller";
    SDL_Quit();
    // Cleared before the file is closed, so that no later trace writes to a closed stream.
    logDebug = nullptr;
    fclose(log_);
}

void InputTest::key(SDL_Scancode scancode, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    // SDL_PushEvent returns 0 for an event that a filter dropped, so only 1 counts as queued.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    pollEvent();
}

int InputTest::attachRawPad(const char* name, int product) {
    return attach(SDL_JOYSTICK_TYPE_UNKNOWN, name, product, nullptr);
}

int InputTest::attachStandardController() {
    return attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, "Standard Pad", 2, nullptr);
}

int InputTest::attachMappedPad(const char* mapping) { return attach(SDL_JOYSTICK_TYPE_UNKNOWN, "Mapped Pad", 3, mapping); }

std::string InputTest::rawPadGuid(const char* name, int product) {
    // The pad takes a seat until the detach below, so a seat must be free for it.
    const int instance = attachRawPad(name, product);
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(handleOf(instance)), guid, sizeof guid);
    detach(instance);
    return guid;
}

void InputTest::detach(int instance) {
    // Device indices shift as pads come and go, so the lasting instance number is searched for
    // each time.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) != instance) continue;
        EXPECT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        pollEvent();
        return;
    }
    ADD_FAILURE() << "no device with instance " << instance;
}

void InputTest::button(int instance, int number, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(handleOf(instance), number, down ? 1 : 0), 0) << SDL_GetError();
    pollEvent();
}

void InputTest::hat(int instance, int value) {
    ASSERT_EQ(SDL_JoystickSetVirtualHat(handleOf(instance), 0, static_cast<Uint8>(value)), 0) << SDL_GetError();
    pollEvent();
}

void InputTest::stick(int instance, int number, int value) {
    // The cast keeps 16 bits, so values must lie within -32768 to 32767.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(handleOf(instance), number, static_cast<Sint16>(value)), 0) << SDL_GetError();
    pollEvent();
}

uint8_t InputTest::seatByte(int seat, int byte) { return m.input.humanInputSlots[seat][byte]; }

int32_t InputTest::freshFrame() {
    // Static, so it goes on counting across tests although SetUp clears the record; the first
    // value returned is 1001.
    static int32_t frame = 1000;
    return ++frame;
}

std::string InputTest::logged() const {
    fflush(log_);
    std::string text;
    // Reading starts at the beginning and stops at the end of the file, so each call returns the
    // whole log since SetUp and later traces are still appended.
    rewind(log_);
    char buffer[512];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, log_)) > 0) text.append(buffer, count);
    return text;
}

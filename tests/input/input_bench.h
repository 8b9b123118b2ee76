// The input tests' bench: SDL started afresh for every test under the dummy
// video driver with background joystick events, a clean record and input
// state, and helpers that push key events and drive virtual controllers
// through SDL's own event queue, drained by pollEvent as the frame loop does.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class InputTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A key pressed (repeat: a key repeat) or released, then the queue drained.
    static void key(SDL_Scancode scancode, bool down, bool repeat = false);

    // Virtual controllers. Each attach drains the queue, so the controller
    // has taken its seat (or not) when it returns; the result is its SDL
    // instance number.
    // Each kind of pad has its own product number: SDL may match a mapping to
    // every device of the same vendor and product whatever its name.
    static int attachRawPad(const char* name = "Raw Pad", int product = 1);
    // SDL's own game-controller layout for virtual pads: A b0, B b1, X b2,
    // Y b3, back b4, guide b5, start b6, ..., D-pad b11-b14.
    static int attachStandardController();
    // A raw pad made a game controller by a mapping string added for its GUID.
    static int attachMappedPad(const char* mapping);
    // The GUID string SDL gives a pad attached by attachRawPad(name, product).
    static std::string rawPadGuid(const char* name, int product);
    static void detach(int instance);

    static void button(int instance, int number, bool down);
    static void hat(int instance, int value);
    static void stick(int instance, int number, int value);

    static uint8_t seatByte(int seat, int byte);
    // A frame counter never used before in this process (the bomb grid of
    // the autofire rule is rebuilt only when the counter changes).
    static int32_t freshFrame();

    // Captures log_error and log_info output while the test runs.
    std::string logged() const;

private:
    FILE* log_ = nullptr;
};

// Slot bytes of a seat.
enum SlotByte { kUp = 0, kRight = 1, kLeft = 2, kDown = 3, kBomb = 4, kIgnite = 5, kJump = 6 };

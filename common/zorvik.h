// The host's common layer: the functions that know nothing of the window
// system. Start-up and the asset archive, the frame step wrapper, the input
// slots, sound, the bots' tick and the usage ping.
#pragma once

#include <cstdint>

// Start-up and shutdown.
bool zorvik_init();
// The record's start values that start-up sets before loading: the runtime
// services, the demo order, byte order, data file name, version and the
// keyboard's key codes (sessions of the tools start from them too).
void setRecordStartValues();
bool zorvik_load();
void zorvik_deinit();
int rom_unzip(const char* path, const char* dir);
// Deletes the extracted data file and removes this run's private directory
// with everything left in it (start-up does this before the first frame).
void removeExtractedFiles();

// One frame step and the work tied to it.
void zorvik_loop();
// The deterministic part of zorvik_loop: the frame step, the end of the
// one-frame inputs, the humans-against-bots teams and the bots' presses.
void zorvik_step_frame();
// Whether the humans-against-bots teams are in force (part of a saved state).
uint8_t skynetTeamState();
void setSkynetTeamState(uint8_t active);
void zorvik_reset_special_keys();
void zorvik_deal_with_skynet_team_mode();
void zorvik_hotpatch();

// Input slots.
void zorvik_update_input(int type, int player, int value, bool isAI);
void zorvik_deal_with_autofire();

// Sound and music.
void zorvik_sound();
// Marks the sound requests in the ring as played without playing them (the
// frames played again after a late input).
void zorvik_skip_sound_requests();

// The bots.
void zorvik_tick_ai();

// The usage ping.
bool network_init();
void network_deinit();
void zorvik_api();
const char* usageEndpoint();  // the URL the ping goes to; empty = off
int usagePingState();         // 0 idle, 1 opening, 2 transferring
void resetUsagePing();        // for tests: as at the start of a run

// The test-mode step (-a): fills the seats with bots and starts the match.
void manageTestAI();

// Host state shared by the common layer and the front end.
extern uint8_t pic_timeExit;     // a press came while a timed picture was shown
extern int testAI;               // -a: number of bot seats wanted
extern uint8_t cheatMode;        // -1: debug keys
extern int selectPressed;
extern int selectPressedPlayerNumber;
extern uint8_t checkDemoMode;    // -e
extern uint8_t music;            // -z clears it
extern int sdl2_fx_volume;       // -f, 0..10
// The paths of this run's extraction (inside its private directory).
extern char extractPath[512];
extern char romPath[512];
extern char dataPath[600];
extern uint8_t network_init_done;

// The built-in Christmas menu picture: 768 bytes of 6-bit palette, then
// 64,000 pixels. It is embedded by the build from the asset generator.
extern "C" const uint8_t Menu_christmas[];
extern "C" const uint32_t Menu_christmas_len;
extern "C" const uint8_t dataRom[];
extern "C" const uint64_t dataRomSize;

// Creates the eight bot controllers, one per seat.
void createBots();

// The read-only self-check of the record's constant tables: false on the
// first call (which takes the copy) and whenever nothing changed.
bool zorvik_debug_state_failed();
void zorvik_forget_state_copy();  // for tests: the next call takes a new copy

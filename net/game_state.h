// The game's saved state for the rollback session, and its hash.
//
// A state is what the frame step and the bots change: the record up to its
// constant tables, the frame buffer, the host's two flags that the frame
// wrapper keeps outside the record, and each bot's serialized state. The
// tables and picture memory never change after loading and are left out.
#pragma once

#include "common/frame_input.h"
#include "net/rollback_session.h"

#include <cstddef>
#include <cstdint>

size_t gameStateBytes();
void saveGameState(uint8_t* state);
void loadGameState(const uint8_t* state);
// The hash of a saved state's play state (the host's data path, the data
// file's item table and the drawing lists and palettes left out).
uint64_t hashGameState(const uint8_t* state);
// The same hash of the live game.
uint64_t hashLiveGame();

// The hooks that connect a session to this game; `confirmed` is left null.
SessionHooks gameHooks();

// FNV-1a, for the state and rules hashes.
uint64_t fnv1a(const void* bytes, size_t size, uint64_t hash = 1469598103934665603ull);

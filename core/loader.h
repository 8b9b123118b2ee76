// The data file: the item table, the run-length coded pictures with their
// palettes, the raw demo recordings, and the start-up load of all items.
#pragma once

#include <cstddef>
#include <cstdint>

// Turns `itemTable` from item sizes into start positions.
void convertItemTable();

// Decodes picture item `item` into its place; leaves its palette in
// `loadedPalette`. False (after the load-error text and endGame) on failure.
bool loadPicture(int item);

// Copies the 64,000-byte demo item `item` into its place.
bool loadRaw(int item);

// The start-up load of every item, in the game's order.
void loadAllPictures();

// Decodes run-length coded pixels (a byte 0xC0 + n is a run of the next
// byte n times; any other byte is one pixel) from `input` into `output`,
// never reading past `inputSize` bytes nor writing past `outputSize`.
// Returns the number of pixels written.
size_t decodeRunLength(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize);

// The core's runtime services: the data file, text output, the end of the
// game, the palette writer and the display-status read that ends every
// frame step. The game logic reaches the outside world only through these.
#pragma once

#include <cstddef>
#include <cstdint>

// Sets the record's `isLittleEndian`. The host calls it once, first.
void runtimeInit();

// Opens the data file `name` in the record's data directory (or the bare
// name when no directory is set). False on failure.
bool openDataFile(const char* name);

// Reads up to `count` (0..65535) bytes. The result is the number of bytes
// read; *failed is set for a short read that is not at the end of the file.
size_t readDataFile(void* destination, size_t count, bool* failed);

// Moves the data file to an absolute position; a failure is only logged.
void seekDataFile(uint32_t position);

// Closes the data file and forgets it. False when the close failed.
bool closeDataFile();

// Writes the characters before the terminating '$' to standard output.
void printText(const char* text);

// Ends the game: the frame step does nothing from now on.
void endGame();

void setPaletteWritePosition(int position);
void writePaletteByte(uint8_t value);

// 8 when the display is in its vertical retrace, else 0; the answers
// alternate, and the answer 8 marks the frame step to return to the host.
int readDisplayStatus();

// True once a display-status read has marked the frame step to return;
// cleared by the frame step when it starts.
bool frameStepShouldReturn();
void clearFrameStepReturn();

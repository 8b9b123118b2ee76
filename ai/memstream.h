// A bounded byte stream over a buffer that the caller owns.
//
// The bots write their small state (behaviour-tree statuses, a few bytes of
// memory) into such a stream and read it back. The stream never reads or
// writes outside its buffer: a transfer that does not fit moves nothing,
// marks the stream as failed and, for a read, fills the destination with
// zeros so that the result stays deterministic.
#pragma once

#include <cstddef>
#include <cstdint>

struct memstream {
    uint8_t* buffer = nullptr;
    size_t size = 0;
    size_t position = 0;
    bool failed = false;
};

// Points the stream at `size` bytes of `buffer`, at position 0, not failed.
void memstream_open(memstream* stream, void* buffer, size_t size);
// Back to position 0; clears the failed mark.
void memstream_rewind(memstream* stream);
size_t memstream_tell(const memstream* stream);
bool memstream_failed(const memstream* stream);
// Marks the stream as failed (a reader that finds malformed content).
void memstream_fail(memstream* stream);

// Copy `bytes` bytes in or out at the current position. They return the
// number of bytes moved: `bytes`, or 0 when the transfer would leave the
// buffer (the stream is then marked failed).
size_t memstream_write(memstream* stream, const void* data, size_t bytes);
size_t memstream_read(memstream* stream, void* data, size_t bytes);

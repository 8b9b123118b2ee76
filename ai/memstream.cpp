// The bounded byte stream of the bots' serialization.
#include "ai/memstream.h"

#include <cstring>

// Moves bytes between the caller's memory and a fixed buffer through one position that writes and
// reads share, so what was written is read back after memstream_rewind.
void memstream_open(memstream* stream, void* buffer, size_t size) {
    stream->buffer = static_cast<uint8_t*>(buffer);
    // With size 0 a null buffer refuses every non-empty transfer before memcpy is reached.
    stream->size = buffer != nullptr ? size : 0;
    stream->position = 0;
    stream->failed = false;
}

void memstream_rewind(memstream* stream) {
    stream->position = 0;
    stream->failed = false;
}

size_t memstream_tell(const memstream* stream) { return stream->position; }

bool memstream_failed(const memstream* stream) { return stream->failed; }

void memstream_fail(memstream* stream) { stream->failed = true; }

size_t memstream_write(memstream* stream, const void* data, size_t bytes) {
    // Position stays at or below size, so this subtraction cannot wrap, while position + bytes
    // could. At size 8 and position 6, 2 bytes fit and 3 fail.
    if (bytes > stream->size - stream->position) {
        stream->failed = true;
        return 0;
    }
    if (bytes != 0) std::memcpy(stream->buffer + stream->position, data, bytes);
    stream->position += bytes;
    return bytes;
}

size_t memstream_read(memstream* stream, void* data, size_t bytes) {
    if (bytes > stream->size - stream->position) {
        stream->failed = true;
        if (bytes != 0) std::memset(data, 0, bytes);
        return 0;
    }
    if (bytes != 0) std::memcpy(data, stream->buffer + stream->position, bytes);
    stream->position += bytes;
    return bytes;
}

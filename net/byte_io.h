// Little-endian reading and writing of explicit byte layouts, each access
// bounds-checked: a read past the end gives 0 and marks the reader failed,
// a write past the end writes nothing and marks the writer failed.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteReader {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
    bool failed = false;

    bool has(size_t n) {
        if (failed || n > size - at) {
            failed = true;
            return false;
        }
        return true;
    }
    uint8_t u8() { return has(1) ? bytes[at++] : 0; }
    uint16_t u16() {
        if (!has(2)) return 0;
        const uint16_t v = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 2;
        return v;
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | static_cast<uint32_t>(u16()) << 16;
    }
    uint64_t u64() {
        const uint64_t low = u32();
        return low | static_cast<uint64_t>(u32()) << 32;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    size_t left() const { return failed ? 0 : size - at; }
};

struct ByteWriter {
    uint8_t* bytes;
    size_t size;
    size_t at = 0;
    bool failed = false;

    void u8(uint8_t v) {
        if (failed || at >= size) {
            failed = true;
            return;
        }
        bytes[at++] = v;
    }
    void u16(uint16_t v) {
        u8(static_cast<uint8_t>(v));
        u8(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    void u64(uint64_t v) {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
};

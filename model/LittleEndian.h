#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian values at a byte offset inside a frame, an image or a stored
// record. Values may start at any byte; nothing depends on the host's
// alignment or byte order. The caller keeps offset + width within the bytes.
namespace LittleEndian {

inline std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    assert(offset + 2 <= bytes.size());
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::int16_t GetI16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(GetU16(bytes, offset));
}

inline std::uint32_t GetU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    assert(offset + 4 <= bytes.size());
    return static_cast<std::uint32_t>(bytes[offset]) |
           (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

inline std::uint64_t GetU64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint64_t>(GetU32(bytes, offset)) |
           (static_cast<std::uint64_t>(GetU32(bytes, offset + 4)) << 32);
}

// A 32-bit IEEE single, moved as its bit pattern.
inline float GetF32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<float>(GetU32(bytes, offset));
}

inline void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    assert(offset + 2 <= bytes.size());
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutI16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
    PutU16(bytes, offset, static_cast<std::uint16_t>(value));
}

inline void PutU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    assert(offset + 4 <= bytes.size());
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline void PutF32(std::span<std::uint8_t> bytes, std::size_t offset, float value) {
    PutU32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

inline void PutU64(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value) {
    PutU32(bytes, offset, static_cast<std::uint32_t>(value));
    PutU32(bytes, offset + 4, static_cast<std::uint32_t>(value >> 32));
}

// A 64-bit IEEE double, moved as its bit pattern.
inline double GetF64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::bit_cast<double>(GetU64(bytes, offset));
}

inline void PutF64(std::span<std::uint8_t> bytes, std::size_t offset, double value) {
    PutU64(bytes, offset, std::bit_cast<std::uint64_t>(value));
}

}  // namespace LittleEndian

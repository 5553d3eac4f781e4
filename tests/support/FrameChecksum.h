#pragma once

#include <cstdint>
#include <span>

// The checksum byte that ends a frame on the line: all bytes of the frame,
// the checksum included, add up to 0xFF.
inline std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes)
        sum = static_cast<std::uint8_t>(sum + b);
    return static_cast<std::uint8_t>(0xFF - sum);
}

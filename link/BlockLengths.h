#pragma once

#include <array>
#include <cstdint>

// Data lengths of the unit's read blocks (codes 0..10) and write blocks (0..7).
inline constexpr std::array<std::uint8_t, 11> kReadBlockLengths{15, 11, 8,  12, 15, 15,
                                                                15, 9,  14, 12, 10};
inline constexpr std::array<std::uint8_t, 8> kWriteBlockLengths{12, 8, 12, 10, 14, 14, 14, 8};

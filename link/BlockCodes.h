#pragma once

#include <cstddef>
#include <cstdint>

// Read blocks that the program asks for by name, with their data lengths.
namespace block_code {
inline constexpr std::uint8_t kParams0 = 0;  // firmware version, flags, modes
inline constexpr std::size_t kParams0Size = 15;
inline constexpr std::uint8_t kState = 7;  // state byte, live flags, outputs
inline constexpr std::size_t kStateSize = 9;
inline constexpr std::uint8_t kMeasurements = 8;  // seven 16-bit words
inline constexpr std::size_t kMeasurementsSize = 14;
inline constexpr std::uint8_t kAdcLimits = 10;  // ADC limits, flags, live ADC bits
inline constexpr std::size_t kAdcLimitsSize = 10;
}  // namespace block_code

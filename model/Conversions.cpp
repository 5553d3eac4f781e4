#include "model/Conversions.h"

#include <cmath>

namespace {

// The low 16 bits of the integer nearest zero from `value`, as a signed count.
// Works for any magnitude without an out-of-range conversion.
std::int16_t Low16OfTruncated(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    const double low = std::fmod(std::trunc(value), 65536.0);  // exact, |low| < 65536
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(low)));
}

}  // namespace

double TempShown(std::int16_t count) {
    return count * 0.0625;
}

std::int16_t TempEntered(double value) {
    return Low16OfTruncated(value * 16.0 + 0.5);
}

double AdcShown(std::int16_t count, std::int16_t offset, float scale) {
    return (static_cast<int>(count) - static_cast<int>(offset)) * static_cast<double>(scale);
}

std::int16_t AdcEntered(double value, std::int16_t offset, float scale) {
    if (scale == 0.0f) {
        return offset;
    }
    const double counts = value / static_cast<double>(scale) + 0.5;
    if (!std::isfinite(counts)) {
        return offset;
    }
    const std::int32_t delta = Low16OfTruncated(counts);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(delta + offset));
}

int ThermNumberShown(std::uint8_t index) {
    return index + 1;
}

std::uint8_t ThermIndexEntered(int number) {
    return static_cast<std::uint8_t>(number - 1);
}

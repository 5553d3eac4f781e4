#pragma once

#include <cstdint>
#include <limits>

// What a data line's values must be beyond being numbers, for the reader to
// take the line as a sample; a line that breaks a rule is skipped as damaged.
namespace log_line_rules {

// "Время" is the document's running-time counter: seconds from 0, below the
// counter's end. Anything else (2147483647, 1e20, a negative count) would put
// the sample at an impossible date.
inline bool TimeFits(double value) {
    constexpr double kEnd = std::numeric_limits<std::int32_t>::max();
    return value >= 0.0 && value < kEnd;
}

}  // namespace log_line_rules

#pragma once

#include <cstdint>
#include <vector>

class LogRun;

// Where a run did not go on as it should: the samples at which the history
// was reset ("Сброс данных": "Время" went back), and the gaps, where more
// than kGapPeriods periods passed between one sample and the next.
struct RunBreak {
    enum class Kind { Restart, Gap };
    Kind kind = Kind::Gap;
    std::int64_t sample = 0;  // the first sample after it
    double seconds = 0.0;     // of that sample, after the run's start
    double length = 0.0;      // the gap's seconds; 0 for a restart
};

namespace run_breaks {

inline constexpr double kGapPeriods = 2.0;

// In sample order.
std::vector<RunBreak> Of(const LogRun& run);

}  // namespace run_breaks

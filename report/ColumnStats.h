#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class LogRun;
class ParamTable;

// What one logged column of a run did: its first and last values, its
// extremes with the seconds after the start they were first reached, and its
// mean. Samples where the column was not logged count for nothing.
struct ColumnStats {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    int column = -1;
    QString name;  // as the interface shows it
    std::int64_t count = 0;
    double first = kNone;
    double last = kNone;
    double min = kNone;
    double minSeconds = kNone;
    double max = kNone;
    double maxSeconds = kNone;
    double mean = kNone;
};

namespace column_stats {

// Every column of `run` but "Время", in the run's order.
std::vector<ColumnStats> Of(const LogRun& run, const ParamTable& table);

}  // namespace column_stats

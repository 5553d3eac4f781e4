/*
 * Computes the statistics of a run's columns in one pass over each. Values are copied out in
 * stretches and fed one by one to an accumulator, which remembers the sample numbers of the
 * extremes and turns them into seconds at the end.
 */
#include "report/ColumnStats.h"

#include "files/LogRun.h"
#include "parameters/ParamTable.h"

#include <array>
#include <cmath>

namespace column_stats {

namespace {

constexpr int kTimeParam = 0;
// Samples copied at a time. The buffer stays at 4096 doubles, 32 KiB, however long the run is.
constexpr std::int64_t kStretch = 4096;

// The running sums of one column, taken sample by sample.
struct Accumulator {
    ColumnStats stats;
    std::int64_t minSample = -1;
    std::int64_t maxSample = -1;
    double sum = 0.0;

    // NaN marks a sample without a value and is skipped. The extremes begin as NaN, and comparing
    // with NaN is false, so a sample number of -1 is what lets the first value in. The strict
    // comparisons keep the earliest sample of an extreme: 5, 3, 3 has its minimum at sample 1.
    void Take(double value, std::int64_t sample) {
        if (std::isnan(value))
            return;
        if (stats.count == 0)
            stats.first = value;
        stats.last = value;
        if (minSample < 0 || value < stats.min) {
            stats.min = value;
            minSample = sample;
        }
        if (maxSample < 0 || value > stats.max) {
            stats.max = value;
            maxSample = sample;
        }
        sum += value;
        ++stats.count;
    }

    ColumnStats Finish(const LogRun& run) {
        // A column without values keeps NaN throughout; this also avoids dividing by zero and
        // asking for the time of sample -1.
        if (stats.count > 0) {
            stats.mean = sum / static_cast<double>(stats.count);
            stats.minSeconds = run.Time(minSample);
            stats.maxSeconds = run.Time(maxSample);
        }
        return stats;
    }
};

// A column that matches no parameter of the table goes by the name stored in the run.
QString ShownName(const LogColumn& column, const ParamTable& table) {
    return column.param >= 0 && column.param < ParamTable::kCount ? table.ShownName(column.param)
                                                                  : column.name;
}

ColumnStats OfColumn(const LogRun& run, int column, const ParamTable& table) {
    Accumulator accumulator;
    accumulator.stats.column = column;
    accumulator.stats.name = ShownName(run.Columns()[static_cast<std::size_t>(column)], table);
    std::array<double, kStretch> values{};
    for (std::int64_t first = 0; first < run.Samples(); first += kStretch) {
        // The last stretch may be shorter: 10000 samples are taken as 4096, 4096 and 1808.
        const std::int64_t count = std::min(kStretch, run.Samples() - first);
        run.CopyValues(column, first, count, values.data());
        for (std::int64_t i = 0; i < count; ++i)
            accumulator.Take(values[static_cast<std::size_t>(i)], first + i);
    }
    return accumulator.Finish(run);
}

}  // namespace

std::vector<ColumnStats> Of(const LogRun& run, const ParamTable& table) {
    std::vector<ColumnStats> all;
    for (std::size_t c = 0; c < run.Columns().size(); ++c) {
        // The time column is skipped, but c still counts it, so `column` stays the index within
        // the run.
        if (run.Columns()[c].param != kTimeParam)
            all.push_back(OfColumn(run, static_cast<int>(c), table));
    }
    return all;
}

}  // namespace column_stats

/*
 * Finds where a column's temperature first settles after warming up. One pass over the samples
 * tracks whether it has risen enough and where the current steady stretch began.
 */
#include "report/HeatUp.h"

#include "files/LogRun.h"
#include "graph/RateTraces.h"

#include <cmath>

namespace heat_up {

namespace {

// Skips leading samples without a value; NaN when the column has none at all.
double FirstValue(const LogRun& run, int column) {
    for (std::int64_t s = 0; s < run.Samples(); ++s) {
        const double value = run.Value(column, s);
        if (!std::isnan(value))
            return value;
    }
    return std::nan("");
}

}  // namespace

std::optional<double> Seconds(const LogRun& run, int column, RateTraces& rates) {
    if (column < 0 || !rates.HasRate(column))
        return std::nullopt;
    const double start = FirstValue(run, column);
    if (std::isnan(start))
        return std::nullopt;
    bool risen = false;
    std::int64_t steadyFrom = -1;
    for (std::int64_t s = 0; s < run.Samples(); ++s) {
        // Once set, this stays set. From a start of 20 °C a single reading of 25 is enough, even
        // if the temperature falls again.
        risen = risen || run.Value(column, s) >= start + kMinRise;
        const std::optional<double> rate = rates.Rate(column, s);
        // A missing rate breaks the stretch just as a high one does, so the minute must be
        // unbroken.
        if (!risen || !rate || std::fabs(*rate) >= kSteadyRate) {
            steadyFrom = -1;
            continue;
        }
        if (steadyFrom < 0)
            steadyFrom = s;
        // The result is the stretch's beginning, not its end: steady from 600 s and confirmed at
        // 660 s returns 600.
        if (run.Time(s) - run.Time(steadyFrom) >= kSteadySeconds)
            return run.Time(steadyFrom);
    }
    return std::nullopt;
}

}  // namespace heat_up

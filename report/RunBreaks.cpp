/*
 * Finds restarts and gaps in one walk over the samples, with an iterator moving along the
 * restarts, which must therefore be in ascending order.
 */
#include "report/RunBreaks.h"

#include "files/LogRun.h"

#include <algorithm>

namespace run_breaks {

std::vector<RunBreak> Of(const LogRun& run) {
    std::vector<RunBreak> breaks;
    const std::vector<std::int64_t> restarts = run.Restarts();
    auto restart = restarts.begin();
    // With a period of 1 s the limit is 2 s: a step of exactly 2 s passes, one of 3 s is a gap.
    const double longest = kGapPeriods * run.PeriodSeconds();
    double before = run.Samples() > 0 ? run.Time(0) : 0.0;
    for (std::int64_t s = 1; s < run.Samples(); ++s) {
        const double now = run.Time(s);
        if (restart != restarts.end() && *restart == s) {
            breaks.push_back({RunBreak::Kind::Restart, s, now, 0.0});
            ++restart;
        } else if (now - before > longest) {
            breaks.push_back({RunBreak::Kind::Gap, s, now, now - before});
        }
        // Set after a restart too, so the next step is measured from the new time.
        before = now;
    }
    return breaks;
}

}  // namespace run_breaks

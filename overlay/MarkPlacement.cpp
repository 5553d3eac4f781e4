/*
 * Turns the clock times of marks into sample indices. OnRun and OnHistory reduce their source to
 * an origin, a sample count and a function giving seconds since that origin; Place then drops
 * marks outside the covered span and finds the sample by binary search, which needs sample times
 * that never decrease.
 */
#include "overlay/MarkPlacement.h"

#include "files/LogRun.h"

#include <cstdint>

namespace mark_placement {

namespace {

// The first sample whose time is at or after `seconds`; `count` when none is.
template <class Seconds>
std::int64_t FirstAtOrAfter(std::int64_t count, double seconds, const Seconds& time) {
    std::int64_t lo = 0;
    std::int64_t hi = count;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (time(mid) < seconds)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

template <class Seconds>
std::vector<GraphMark> Place(const std::vector<CommentMark>& marks, const QDateTime& origin,
                             std::int64_t count, double slack, const Seconds& time) {
    std::vector<GraphMark> placed;
    if (count <= 0 || !origin.isValid())
        return placed;
    const double last = time(count - 1);
    for (const CommentMark& mark : marks) {
        const double seconds = static_cast<double>(origin.msecsTo(mark.time)) / 1000.0;
        if (seconds < time(0) || seconds > last + slack)
            continue;
        // With samples at 0, 10 and 20 s and a slack of 10, a mark at 14 s lands on sample 2. One
        // at 27 s gets 3 from the search and is pulled back to sample 2; one at 31 s was skipped
        // above.
        const std::int64_t sample = FirstAtOrAfter(count, seconds, time);
        placed.push_back({sample < count ? sample : count - 1, mark.text});
    }
    return placed;
}

}  // namespace

std::vector<GraphMark> OnRun(const std::vector<CommentMark>& marks, const LogRun& run) {
    return Place(marks, run.StartTime(), run.Samples(), 0.0,
                 [&run](std::int64_t t) { return run.Time(t); });
}

std::vector<GraphMark> OnHistory(const std::vector<CommentMark>& marks,
                                 const SampleHistory& history, const QDateTime& firstSampleTime,
                                 int periodSeconds) {
    const auto count = static_cast<std::int64_t>(history.size());
    if (count == 0)
        return {};
    // Subtracting the first time counter gives seconds since firstSampleTime, the origin Place
    // measures marks from.
    const double first = history[0].Time;
    return Place(marks, firstSampleTime, count, periodSeconds, [&history, first](std::int64_t t) {
        return history[static_cast<std::size_t>(t)].Time - first;
    });
}

}  // namespace mark_placement

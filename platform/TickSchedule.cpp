/*
 * Counts ticks by dividing the time since construction by the tick length and remembering only how
 * many were taken, so one call collects all that are overdue.
 */
#include "platform/TickSchedule.h"

#include <time.h>

#include <algorithm>
#include <utility>

// The length is at least 1 ns, so TakeDue never divides by zero. start_ reads clock_, so it must
// stay declared after it.
TickSchedule::TickSchedule(Duration length, Clock clock)
    : length_(std::max(length, Duration(1))), clock_(std::move(clock)), start_(clock_()) {}

long long TickSchedule::TakeDue() {
    const Duration elapsed = Elapsed();
    if (elapsed < Duration::zero())
        return 0;
    // Tick 0 is due at the start, tick k after k lengths.
    const long long due = elapsed / length_ + 1;
    // With a length of 10 s and a first call at 35 s, due is 4, all four are returned, and
    // UntilNext then gives 5 s.
    const long long fresh = due - taken_;
    if (fresh <= 0)
        return 0;
    taken_ = due;
    return fresh;
}

TickSchedule::Duration TickSchedule::UntilNext() const {
    const Duration next = taken_ * length_;
    return std::max(next - Elapsed(), Duration::zero());
}

TickSchedule::Duration TickSchedule::Elapsed() const {
    return clock_() - start_;
}

TickSchedule::Clock TickSchedule::BootClock() {
    return [] {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
}

#pragma once

#include <chrono>
#include <functional>

// Ticks of one length counted on a clock that runs on while the process is
// stopped and while the machine sleeps (CLOCK_BOOTTIME). The k-th tick is due
// k lengths after the start, so the ticks do not drift; a stretch in which
// the process did not run shows as ticks that passed at once, never as a
// burst of ticks run one after the other.
class TickSchedule {
public:
    using Duration = std::chrono::nanoseconds;
    // The time since some fixed moment; the tests give a clock of their own.
    using Clock = std::function<Duration()>;

    // The first tick is due at once.
    explicit TickSchedule(Duration length, Clock clock = BootClock());

    // The ticks that came due since the last call, 0 when the next is not due.
    long long TakeDue();
    // How long until the next tick not yet taken is due; zero when it is.
    Duration UntilNext() const;
    // The time since the schedule began.
    Duration Elapsed() const;

    static Clock BootClock();

private:
    Duration length_;
    Clock clock_;
    Duration start_;
    long long taken_ = 0;
};

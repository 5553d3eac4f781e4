#include "platform/TickSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct HandClock {
    std::chrono::nanoseconds now = 5s;
    TickSchedule::Clock Get() {
        return [this] { return now; };
    }
};

TEST(TickSchedule, EachTickComesOnceAtItsTimeAndAGapComesAsTicksPassedAtOnce) {
    HandClock clock;
    TickSchedule schedule(100ms, clock.Get());
    struct Step {
        std::chrono::milliseconds advance;
        long long due;
        std::chrono::milliseconds untilNext;
    };
    // The ticks are due at 0, 100, 200 ms ... after the start, whenever the
    // schedule is asked: a late call is not followed by an early next tick.
    const std::vector<Step> steps{
        {0ms, 1, 100ms},       {0ms, 0, 100ms},  {99ms, 0, 1ms},
        {1ms, 1, 100ms},       {130ms, 1, 70ms}, {70ms, 1, 100ms},
        {60000ms, 600, 100ms}, {50ms, 0, 50ms},  {50ms, 1, 100ms},
    };
    std::chrono::milliseconds at = 0ms;
    for (const Step& step : steps) {
        clock.now += step.advance;
        at += step.advance;
        SCOPED_TRACE(at.count());
        EXPECT_EQ(schedule.TakeDue(), step.due);
        EXPECT_EQ(schedule.UntilNext(), step.untilNext);
    }
}

TEST(TickSchedule, TenThousandLateCallsDoNotMakeTheTicksDrift) {
    HandClock clock;
    TickSchedule schedule(100ms, clock.Get());
    long long ticks = 0;
    // Every call comes 3 ms after the tick was due, as a sleep that ends late does.
    for (int i = 0; i < 10000; ++i) {
        ticks += schedule.TakeDue();
        clock.now += schedule.UntilNext() + 3ms;
    }
    EXPECT_EQ(ticks, 10000);
    EXPECT_EQ(schedule.Elapsed(), 10000 * 100ms + 3ms);
}

}  // namespace

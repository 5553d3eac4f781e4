#include "graph/GraphAxis.h"
#include "graph/GraphGrid.h"
#include "graph/GraphScroll.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

constexpr ScrollState kInitialTime{0, 10000, 10, 0};
constexpr ScrollState kInitialValue{0, 30000, 30000, 0};
constexpr int kWidth = 500;
constexpr int kHeight = 300;

TEST(TimeAxis, InitialStateShowsFiftySamples) {
    const TimeAxis a = TimeAxis::Of(0, 50000, kInitialTime, kWidth);
    EXPECT_EQ(a.start, 0);
    EXPECT_EQ(a.end, 50);
    EXPECT_DOUBLE_EQ(a.scaleX, 10.0);
    EXPECT_EQ(a.X(0), 0);
    EXPECT_EQ(a.X(49), 490);
    EXPECT_EQ(a.VisibleSpan(kInitialTime), 50);
}

TEST(TimeAxis, DegenerateAndHugeAxesStayDefined) {
    struct Case {
        const char* what;
        int minTime, maxTime;
        ScrollState bar;
        std::int64_t start, end;
    };
    const Case cases[] = {
        // A zero-length axis counts as one sample long.
        {"iMaxTime == iMinTime", 0, 0, kInitialTime, 0, 0},
        {"negative axis", 0, -100, {0, 10000, 10000, 0}, 0, 1},
        // span * nPage exceeds 32 bits here.
        {"INT_MAX axis",
         0,
         INT_MAX,
         {0, 10000, 10000, 5000},
         INT_MAX / 2,
         INT_MAX / 2 + std::int64_t{INT_MAX}},
        {"zero range bar", 0, 50000, {7, 7, 10, 0}, 0, 500000},
        {"negative page is unsigned", 0, 10, {0, 10, -1, 0}, 0, 4294967295LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TimeAxis a = TimeAxis::Of(c.minTime, c.maxTime, c.bar, kWidth);
        EXPECT_EQ(a.start, c.start);
        EXPECT_EQ(a.end, c.end);
        EXPECT_GT(a.scaleX, 0.0);
    }
}

TEST(TimeAxis, NextColumnStartFollowsTheColumnRule) {
    for (const int page : {10, 3, 1000, 10000}) {
        SCOPED_TRACE(page);
        const TimeAxis a = TimeAxis::Of(0, 1000003, {0, 10000, page, 17}, 997);
        for (std::int64_t t = a.start; t < a.start + 3000; t += 7) {
            const std::int64_t next = a.NextColumnStart(t);
            ASSERT_GT(next, t);
            EXPECT_GT(a.X(next), a.X(t));
            EXPECT_EQ(a.X(next - 1), a.X(t));
        }
    }
}

TEST(ValueAxis, WholeRangeFillsTheHeight) {
    const ValueAxis a = ValueAxis::Of(0.0, 110.0, kInitialValue, kHeight);
    EXPECT_DOUBLE_EQ(a.lo, 0.0);
    EXPECT_DOUBLE_EQ(a.hi, 110.0);
    EXPECT_EQ(a.Y(110.0), 0);
    EXPECT_EQ(a.Y(0.0), kHeight);
    EXPECT_EQ(a.Y(55.0), kHeight / 2);
}

TEST(ValueAxis, FlatOrReversedRangeAndWildValues) {
    const ValueAxis flat = ValueAxis::Of(5.0, 5.0, kInitialValue, kHeight);
    EXPECT_DOUBLE_EQ(flat.k, 1.0 / kHeight);
    const ValueAxis reversed = ValueAxis::Of(10.0, 0.0, kInitialValue, kHeight);
    EXPECT_DOUBLE_EQ(reversed.k, 1.0 / kHeight);
    const ValueAxis a = ValueAxis::Of(0.0, 110.0, kInitialValue, kHeight);
    EXPECT_EQ(a.Y(1e300), -kFarPixel);
    EXPECT_EQ(a.Y(-1e300), kFarPixel);
    EXPECT_EQ(a.Y(std::numeric_limits<double>::quiet_NaN()), kFarPixel);
    const ValueAxis zeroRange = ValueAxis::Of(0.0, 110.0, {3, 3, 0, 0}, kHeight);
    EXPECT_TRUE(std::isfinite(zeroRange.lo));
}

TEST(GraphScroll, ZoomSteps) {
    using namespace graph_scroll;
    // X zoom in: the centre stays, samples 15..39 visible.
    const std::optional<ScrollState> in = ZoomIn(kInitialTime);
    ASSERT_TRUE(in);
    EXPECT_EQ(*in, (ScrollState{0, 10000, 5, 3}));
    const TimeAxis a = TimeAxis::Of(0, 50000, *in, kWidth);
    EXPECT_EQ(a.start, 15);
    EXPECT_EQ(a.end, 40);
    EXPECT_FALSE(ZoomIn(*in));  // page below 10
    // X zoom out: 100 samples from 0.
    EXPECT_EQ(ZoomOut(kInitialTime), (ScrollState{0, 10000, 20, 0}));
    EXPECT_EQ(ZoomOut({0, 10000, 8000, 1000}), (ScrollState{0, 10000, 10000, 0}));
    EXPECT_EQ(ZoomOut({0, 10000, 3000, 6000}), (ScrollState{0, 10000, 6000, 4000}));
    // Y zoom in from the whole range: the middle half.
    EXPECT_EQ(ZoomIn(kInitialValue), (ScrollState{0, 30000, 15000, 7500}));
    const ValueAxis half = ValueAxis::Of(0.0, 110.0, *ZoomIn(kInitialValue), kHeight);
    EXPECT_DOUBLE_EQ(half.lo, 27.5);
    EXPECT_DOUBLE_EQ(half.hi, 82.5);
    EXPECT_EQ(WholeRange({0, 30000, 15000, 7500}), kInitialValue);
}

TEST(GraphScroll, ScrollStepsStayInRange) {
    using namespace graph_scroll;
    struct Case {
        ScrollState bar;
        ScrollCode code;
        int line;
        int thumb;
        int pos;
    };
    const ScrollState page100{0, 10000, 100, 500};
    const Case cases[] = {
        {page100, ScrollCode::LineForward, 10, 0, 510},
        {page100, ScrollCode::LineBack, 10, 0, 490},
        {page100, ScrollCode::PageForward, 0, 0, 600},
        {page100, ScrollCode::PageBack, 0, 0, 400},
        {page100, ScrollCode::Thumb, 0, 777, 777},
        {page100, ScrollCode::Thumb, 0, 9999, 9900},
        {page100, ScrollCode::Other, 0, 0, 500},
        {{0, 10000, 100, 50}, ScrollCode::PageBack, 0, 0, 0},
        {{0, 10000, 20000, 0}, ScrollCode::PageForward, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Scroll(c.bar, c.code, c.line, c.thumb).nPos, c.pos);
    // Horizontal line steps are 0 while the page is below 10; vertical ones at least 1.
    EXPECT_EQ(TimeLineStep({0, 10000, 9, 0}, 10), 0);
    EXPECT_EQ(
        Scroll({0, 10000, 9, 4}, ScrollCode::LineForward, TimeLineStep({0, 10000, 9, 4}, 10), 0)
            .nPos,
        4);
    EXPECT_EQ(TimeLineStep(kInitialTime, 10), 1);
    EXPECT_EQ(ValueLineStep({0, 30000, 50, 0}, 100), 1);
    EXPECT_EQ(ValueLineStep(kInitialValue, 100), 300);
    EXPECT_EQ(ValueLineStep(kInitialValue, 0), 30000);  // a zero divisor counts as 1
}

TEST(GraphScroll, AutoScaleX) {
    using graph_scroll::AutoScaleX;
    // The 50th sample arrives with the initial state.
    EXPECT_EQ(AutoScaleX(kInitialTime, 50, 0, 50000, false), (ScrollState{0, 10000, 12, 0}));
    const TimeAxis whole = TimeAxis::Of(0, 50000, {0, 10000, 12, 0}, kWidth);
    EXPECT_EQ(whole.start, 0);
    EXPECT_EQ(whole.end, 60);
    EXPECT_EQ(AutoScaleX(kInitialTime, 50, 0, 50000, true), (ScrollState{0, 10000, 10, 2}));
    const TimeAxis kept = TimeAxis::Of(0, 50000, {0, 10000, 10, 2}, kWidth);
    EXPECT_EQ(kept.start, 10);
    EXPECT_EQ(kept.end, 60);
    // Room left after the newest sample: nothing to do.
    EXPECT_FALSE(AutoScaleX(kInitialTime, 49, 0, 50000, false));
    // At the axis end the condition holds again after the adjustment; the
    // view adjusts once per sample, so it must at least not move further.
    const ScrollState full{0, 10000, 10000, 0};
    EXPECT_EQ(AutoScaleX(full, 50000, 0, 50000, false), full);
    // iMaxTime == iMinTime gives a defined answer.
    EXPECT_TRUE(AutoScaleX(kInitialTime, 5, 0, 0, false));
}

TEST(GraphGrid, TimeStepSearch) {
    using graph_grid::TimeStep;
    EXPECT_EQ(TimeStep(50), 10);
    EXPECT_EQ(TimeStep(60), 20);
    EXPECT_EQ(TimeStep(100), 20);
    EXPECT_EQ(TimeStep(25), 5);
    EXPECT_EQ(TimeStep(150001), 50000);
    EXPECT_EQ(TimeStep(150000), 50000 / 1);  // 150000/50000 = 3 > 2
    EXPECT_EQ(TimeStep(3), 1);
    // Too small a span for any step: no grid, and the search ends.
    EXPECT_FALSE(TimeStep(2));
    EXPECT_FALSE(TimeStep(0));
    EXPECT_FALSE(TimeStep(-5));
}

TEST(GraphGrid, InitialTimeGrid) {
    const TimeAxis a = TimeAxis::Of(0, 50000, kInitialTime, kWidth);
    const std::vector<graph_grid::TimeLine> lines = graph_grid::TimeLines(a, 50, 1, kWidth);
    std::vector<int> xs;
    std::vector<QString> labels;
    for (const auto& l : lines) {
        xs.push_back(l.x);
        labels.push_back(l.label);
    }
    // Lines at samples 9, 19, 29, 39; the one for 0 falls just left of the view.
    EXPECT_EQ(xs, (std::vector<int>{-10, a.X(9), a.X(19), a.X(29), a.X(39)}));
    EXPECT_EQ(labels, (std::vector<QString>{"0", "10", "20", "30", "40"}));
    // Seconds, with the monitoring period.
    EXPECT_EQ(graph_grid::TimeLines(a, 50, 5, kWidth)[1].label, QStringLiteral("50"));
    // A too-narrow span gives no lines at all.
    EXPECT_TRUE(graph_grid::TimeLines(a, 2, 1, kWidth).empty());
    // Far more lines than pixels are thinned out.
    const TimeAxis huge = TimeAxis::Of(0, INT_MAX, {0, 10000, 10000, 0}, kWidth);
    EXPECT_LE(graph_grid::TimeLines(huge, huge.VisibleSpan({0, 10000, 10000, 0}), 1, kWidth).size(),
              static_cast<std::size_t>(kWidth + 1));
}

TEST(GraphGrid, ValueStepSearch) {
    using graph_grid::ValueStep;
    EXPECT_EQ(ValueStep(110.0), 20.0);
    EXPECT_EQ(ValueStep(220.0), 50.0);
    EXPECT_EQ(ValueStep(20000.0), 1000.0);
    EXPECT_EQ(ValueStep(1.2), 0.2);
    EXPECT_EQ(ValueStep(0.5), 0.1);
    EXPECT_EQ(ValueStep(0.0035), 0.001);
    // Zero, negative or NaN spans (Ymax <= Ymin) have no grid; the search ends.
    EXPECT_FALSE(ValueStep(0.0));
    EXPECT_FALSE(ValueStep(-110.0));
    EXPECT_FALSE(ValueStep(std::numeric_limits<double>::quiet_NaN()));
}

TEST(GraphGrid, TemperatureValueGrid) {
    const ValueAxis a = ValueAxis::Of(0.0, 110.0, kInitialValue, kHeight);
    const std::vector<graph_grid::ValueLine> lines = graph_grid::ValueLines(a, kHeight);
    std::vector<int> ys;
    std::vector<QString> labels;
    for (const auto& l : lines) {
        ys.push_back(l.y);
        labels.push_back(l.label);
    }
    auto y = [&](double v) { return kHeight - static_cast<int>(v * a.k); };
    // The line for 0 lies at y = height, just below the visible rows.
    EXPECT_EQ(ys, (std::vector<int>{kHeight, y(20), y(40), y(60), y(80), y(100)}));
    EXPECT_EQ(labels,
              (std::vector<QString>{"     0", "    20", "    40", "    60", "    80", "   100"}));
}

TEST(GraphGrid, LabelFormatsAndWildRanges) {
    EXPECT_EQ(graph_grid::ValueLabel(2.0, 2.0), QStringLiteral("     2"));
    EXPECT_EQ(graph_grid::ValueLabel(0.5, 0.5), QStringLiteral("   0.5"));
    EXPECT_EQ(graph_grid::ValueLabel(1.0, 1.0), QStringLiteral("   1.0"));
    EXPECT_EQ(graph_grid::ValueLabel(0.1, 0.1), QStringLiteral("  0.10"));
    EXPECT_EQ(graph_grid::ValueLabel(-0.05, 0.05), QStringLiteral(" -0.05"));
    // A range far from zero and a huge one still end with few lines.
    const ValueAxis far = ValueAxis::Of(1e300, 1e300 + 1e290, kInitialValue, kHeight);
    EXPECT_LE(graph_grid::ValueLines(far, kHeight).size(), static_cast<std::size_t>(kHeight + 3));
    const ValueAxis huge = ValueAxis::Of(-1e12, 1e12, kInitialValue, kHeight);
    EXPECT_LE(graph_grid::ValueLines(huge, kHeight).size(), static_cast<std::size_t>(kHeight + 3));
    EXPECT_TRUE(
        graph_grid::ValueLines(ValueAxis::Of(5.0, 1.0, kInitialValue, kHeight), kHeight).empty());
}

}  // namespace

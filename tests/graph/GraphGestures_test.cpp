/*
 * Checks the arithmetic that turns a pointer position or a drag into a new ScrollState, then the
 * sample looked up under a column and the readout text for one sample. The pointer zoom tests
 * build an axis from the bar before and after the zoom and measure in pixels how far the pointed
 * time or value has moved, so bar and axis are tested together. A bar position is a whole number
 * of steps, so those tests allow a tolerance, while the tables of limits and drags expect exact
 * bars.
 */
#include "graph/GraphGestures.h"

#include "graph/ColorTable.h"
#include "graph/GraphAxis.h"
#include "graph/GraphReadout.h"
#include "graph/GraphTable.h"
#include "graph/HistorySummary.h"
#include "graph/HistoryTraces.h"
#include "model/SampleHistory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

using graph_gestures::Zoom;

// On a bar of 10000 steps this makes one step exactly 5 samples. The expected bars, and the room
// of one step in the history test, depend on that ratio.
constexpr int kMaxTime = 50000;

// The time under column x, between samples: what the pointer points at.
double TimeAt(const TimeAxis& axis, double x) {
    // scaleX is in pixels per sample. The result stays fractional: with start 1500 and 10 pixels a
    // sample, x = 25 gives 1502.5.
    return static_cast<double>(axis.start) + x / axis.scaleX;
}
// Undoes TimeAt on the same axis. Given the axis after a zoom, it tells where the old time has
// gone. It neither rounds nor clamps, so a time out of view gives a column below 0 or past the
// width.
double ColumnOf(const TimeAxis& axis, double t) {
    return (t - static_cast<double>(axis.start)) * axis.scaleX;
}

// maxTime divided by the bar's nMax is the number of samples a step: 123457 over 10000 steps gives
// 12.3457, so there a window rarely starts on an exact sample.
struct TimeCase {
    const char* what;
    int maxTime;
    ScrollState bar;
    int width;
};

// Bars whose steps are at most a pixel wide after the zoom.
const TimeCase kFineTimeCases[] = {
    {"a part of the axis", kMaxTime, {0, 10000, 4000, 1000}, 800},
    {"the whole axis", kMaxTime, {0, 10000, 10000, 0}, 997},
    {"steps of no whole number of samples", 123457, {0, 10000, 3001, 777}, 640},
    {"a long axis", 5000000, {0, 10000, 2400, 6000}, 1200},
};

TEST(GraphGestures, ZoomingTimeKeepsThePointedSampleUnderThePointer) {
    for (const TimeCase& c : kFineTimeCases) {
        for (const Zoom zoom : {Zoom::In, Zoom::Out}) {
            // The division is integer: 997 / 16 is 62, so that case ends at x = 992, while the
            // other widths divide evenly and reach the right edge itself.
            for (int x = 0; x <= c.width; x += c.width / 16) {
                SCOPED_TRACE(testing::Message()
                             << c.what << (zoom == Zoom::In ? " in" : " out") << " x=" << x);
                const TimeAxis before = TimeAxis::Of(0, c.maxTime, c.bar, c.width);
                const auto zoomed =
                    graph_gestures::ZoomTimeAt(c.bar, zoom, x, c.width, 0, c.maxTime);
                ASSERT_TRUE(zoomed);
                if (zoom == Zoom::In) {
                    // Halving drops the remainder, so 3001 becomes 1500. The page is not checked
                    // for a zoom out, because there it may be cut to the range: the whole axis
                    // stays at 10000.
                    EXPECT_EQ(zoomed->nPage, c.bar.nPage / 2);
                }
                const TimeAxis after = TimeAxis::Of(0, c.maxTime, *zoomed, c.width);
                // A zoom out that reaches an end of the axis stops there.
                if (zoomed->nPos == 0 || zoomed->nPos == zoomed->nMax - zoomed->nPage)
                    continue;
                // One pixel is enough because a step is never wider than that here: the long axis
                // zooms in to 1200 steps on 1200 pixels.
                EXPECT_NEAR(ColumnOf(after, TimeAt(before, x)), x, 1.0);
            }
        }
    }
}

TEST(GraphGestures, ZoomingTimeAtCoarseStepsComesAsNearAsTheBarAllows) {
    // The first window: 50 samples on 10 of 10000 steps, a step 5 samples.
    const ScrollState bar{0, 10000, 10, 300};
    const int width = 500;
    // The window starts at sample 1500 with 10 pixels a sample. Zoomed in it has 20 pixels a
    // sample, so one step of the bar moves the picture by 100 pixels and a fixed tolerance of a
    // pixel could not be met.
    const TimeAxis before = TimeAxis::Of(0, kMaxTime, bar, width);
    for (int x = 0; x <= width; x += 25) {
        SCOPED_TRACE(x);
        const auto zoomed = graph_gestures::ZoomTimeAt(bar, Zoom::In, x, width, 0, kMaxTime);
        ASSERT_TRUE(zoomed);
        EXPECT_EQ(zoomed->nPage, 5);
        const double pointed = TimeAt(before, x);
        const double off =
            std::abs(ColumnOf(TimeAxis::Of(0, kMaxTime, *zoomed, width), pointed) - x);
        // No other position does better.
        for (int pos = 290; pos <= 310; ++pos) {
            // Only the position varies and the page stays at 5. The exact answer is 300 + 5 * x /
            // 500, between 300 and 305, so trying 290 to 310 covers it with room on both sides.
            ScrollState other = *zoomed;
            other.nPos = pos;
            EXPECT_LE(
                off,
                std::abs(ColumnOf(TimeAxis::Of(0, kMaxTime, other, width), pointed) - x) + 1e-9)
                << pos;
        }
    }
}

TEST(GraphGestures, ZoomingValuesKeepsThePointedValueUnderThePointer) {
    const int height = 300;
    // The last bar lies 3 steps from the top. Zooming it out at y = 20 asks for a position of
    // about 3 - 80, which is cut to 0 and then skipped by the end check below.
    const ScrollState bars[] = {{0, 30000, 30000, 0}, {0, 30000, 7000, 11000}, {0, 30000, 1201, 3}};
    for (const ScrollState& bar : bars) {
        for (const Zoom zoom : {Zoom::In, Zoom::Out}) {
            for (int y = 0; y <= height; y += 20) {
                SCOPED_TRACE(testing::Message() << bar.nPage << " y=" << y);
                const ValueAxis before = ValueAxis::Of(-10.0, 50.0, bar, height);
                // Rows count downwards and values upwards, hence height - y. The value is kept
                // unrounded, and the same formula is turned round after the zoom to get the row
                // back.
                const double pointed = before.lo + (height - y) / before.k;
                const auto zoomed = graph_gestures::ZoomValueAt(bar, zoom, y, height);
                ASSERT_TRUE(zoomed);
                if (zoomed->nPos == 0 || zoomed->nPos == zoomed->nMax - zoomed->nPage)
                    continue;
                const ValueAxis after = ValueAxis::Of(-10.0, 50.0, *zoomed, height);
                EXPECT_NEAR(height - (pointed - after.lo) * after.k, y, 1.0);
            }
        }
    }
}

TEST(GraphGestures, ZoomLimitsAreTheToolbars) {
    struct Case {
        const char* what;
        ScrollState bar;
        Zoom zoom;
        // The bar's position counts from the top too, so a fraction of 0.0 keeps nPos for both
        // axes, and 1.0 keeps nPos + nPage.
        double fraction;  // of the page, from the left or top
        std::optional<ScrollState> expected;
    };
    // The new position is nPos + fraction * (old page - new page), cut to 0..nMax - nPage. Right
    // edge: 1000 + 4000 - 2000 = 3000. Zooming out at the end: 7000 is cut to 10000 - 6000 = 4000.
    // At the start: 500 + 3000 - 6000 is negative and becomes 0.
    const Case cases[] = {
        {"below a page of 10 nothing zooms in", {0, 10000, 9, 40}, Zoom::In, 0.5, std::nullopt},
        {"a page of 10 halves", {0, 10000, 10, 40}, Zoom::In, 0.0, ScrollState{0, 10000, 5, 40}},
        {"the left edge stays",
         {0, 10000, 4000, 1000},
         Zoom::In,
         0.0,
         ScrollState{0, 10000, 2000, 1000}},
        {"the right edge stays",
         {0, 10000, 4000, 1000},
         Zoom::In,
         1.0,
         ScrollState{0, 10000, 2000, 3000}},
        {"the middle is the toolbar's zoom",
         {0, 30000, 30000, 0},
         Zoom::In,
         0.5,
         ScrollState{0, 30000, 15000, 7500}},
        {"the whole range stays whole",
         {0, 10000, 10000, 0},
         Zoom::Out,
         0.3,
         ScrollState{0, 10000, 10000, 0}},
        {"past the range the whole range",
         {0, 10000, 6000, 4000},
         Zoom::Out,
         1.0,
         ScrollState{0, 10000, 10000, 0}},
        {"zooming out at the end stops at it",
         {0, 10000, 3000, 7000},
         Zoom::Out,
         0.0,
         ScrollState{0, 10000, 6000, 4000}},
        {"zooming out at the start stops at it",
         {0, 10000, 3000, 500},
         Zoom::Out,
         1.0,
         ScrollState{0, 10000, 6000, 0}},
    };
    const int length = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int at = static_cast<int>(c.fraction * length);
        // An empty optional means that the zoom is refused, which differs from a zoom that returns
        // the bar unchanged, as the whole range does on zooming out.
        EXPECT_EQ(graph_gestures::ZoomValueAt(c.bar, c.zoom, at, length), c.expected);
        // A step of 5 samples exactly: the time axis zooms the same.
        if (c.bar.nMax == 10000) {
            EXPECT_EQ(graph_gestures::ZoomTimeAt(c.bar, c.zoom, at, length, 0, kMaxTime),
                      c.expected);
        }
    }
    // A pointer outside the view counts as at its edge.
    EXPECT_EQ(graph_gestures::ZoomValueAt({0, 10000, 4000, 1000}, Zoom::In, -50, length),
              (ScrollState{0, 10000, 2000, 1000}));
    EXPECT_EQ(graph_gestures::ZoomValueAt({0, 10000, 4000, 1000}, Zoom::In, 9999, length),
              (ScrollState{0, 10000, 2000, 3000}));
}

TEST(GraphGestures, ZoomingInAndOutAtOnePointComesBack) {
    // The page is even, so halving and doubling restore it exactly; an odd one would lose a step.
    // The position is far enough from both ends that neither zoom is cut off.
    const ScrollState bar{0, 10000, 2400, 3100};
    for (int x = 0; x <= 900; x += 90) {
        SCOPED_TRACE(x);
        const auto in = graph_gestures::ZoomTimeAt(bar, Zoom::In, x, 900, 0, kMaxTime);
        ASSERT_TRUE(in);
        const auto back = graph_gestures::ZoomTimeAt(*in, Zoom::Out, x, 900, 0, kMaxTime);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->nPage, bar.nPage);
        // Each zoom may round its position to a whole step, so the way back can miss by one. At x
        // = 450 it is exact: 3100 to 3700 and back to 3100.
        EXPECT_LE(std::abs(back->nPos - bar.nPos), 1);
    }
}

TEST(GraphGestures, DraggingMovesThePictureWithThePointerWithinTheRange) {
    struct Case {
        const char* what;
        ScrollState pressed;
        int pixels;
        int length;
        int pos;
    };
    // The position moves against the pointer by pixels * nPage / length: 250 * 10 / 500 = 5, so
    // 100 becomes 95. On the value bar -60 * 15000 / 300 = -3000 gives 10500. A length of 0 counts
    // as 1, so 3 pixels move 30 steps.
    const Case cases[] = {
        {"half the width right shows earlier times", {0, 10000, 10, 100}, 250, 500, 95},
        {"the width left shows the next page", {0, 10000, 10, 100}, -500, 500, 110},
        {"not past the start", {0, 10000, 10, 100}, 100000, 500, 0},
        {"not past the end", {0, 10000, 10, 100}, -10000000, 500, 9990},
        {"down shows higher values", {0, 30000, 15000, 7500}, 150, 300, 0},
        {"up shows lower values", {0, 30000, 15000, 7500}, -60, 300, 10500},
        {"no move", {0, 30000, 15000, 7500}, 0, 300, 7500},
        {"a view of no size", {0, 10000, 10, 100}, 3, 0, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance is measured from the bar as it was when pressed, not from the last move, so
        // rounding does not add up during a drag.
        const ScrollState moved = graph_gestures::Pan(c.pressed, c.pixels, c.length);
        EXPECT_EQ(moved.nPos, c.pos);
        EXPECT_EQ(moved.nPage, c.pressed.nPage);
        EXPECT_EQ(moved.nMax, c.pressed.nMax);
    }
}

TEST(GraphGestures, WholeHistoryShowsEverySampleWithRoomAfterTheNewest) {
    // The values lie around the limits of the rule: up to 80 samples the minimum of 100 decides,
    // and 49999 plus a quarter exceeds the axis and is cut to 50000.
    for (const std::int64_t n : {2, 7, 99, 100, 101, 1000, 1234, 39999, 49999}) {
        SCOPED_TRACE(n);
        const ScrollState whole = graph_gestures::WholeHistory({0, 10000, 10, 37}, n, 0, kMaxTime);
        EXPECT_EQ(whole.nPos, 0);
        const TimeAxis axis = TimeAxis::Of(0, kMaxTime, whole, 500);
        EXPECT_EQ(axis.start, 0);
        // A quarter of room, within the axis, and no more than a step beyond.
        const std::int64_t room =
            std::min<std::int64_t>(std::max<std::int64_t>(n + n / 4, 100), kMaxTime);
        // The page is rounded up to whole steps: 1234 samples need 1234 + 308 = 1542, which takes
        // 309 steps and ends at 1545. Rounding down would end at 1540, short of the room.
        EXPECT_GE(axis.end, room);
        EXPECT_LT(axis.end, room + 5);
    }
    EXPECT_EQ(graph_gestures::WholeHistory({0, 10000, 10, 37}, 1000, 0, kMaxTime),
              (ScrollState{0, 10000, 250, 0}));
    // Before two samples, the first hundred, as after clearing the history.
    EXPECT_EQ(graph_gestures::WholeHistory({0, 10000, 300, 37}, 0, 0, kMaxTime),
              (ScrollState{0, 10000, 20, 0}));
    // A history longer than the axis: the whole axis.
    EXPECT_EQ(graph_gestures::WholeHistory({0, 10000, 10, 37}, 60000, 0, kMaxTime),
              (ScrollState{0, 10000, 10000, 0}));
    // This count does not fit in 32 bits, so it must stay 64 bits wide until it has been compared
    // with the axis.
    EXPECT_EQ(graph_gestures::WholeHistory({0, 10000, 10, 37}, 3000000000LL, 0, INT_MAX),
              (ScrollState{0, 10000, 10000, 0}));
    // An axis of zero length still has to give a valid page; the history is longer than it, so the
    // whole bar is shown.
    EXPECT_EQ(graph_gestures::WholeHistory({0, 10000, 10, 37}, 500, 0, 0).nPage, 10000);
}

TEST(GraphGestures, TheSampleUnderThePointer) {
    const TimeAxis first = TimeAxis::Of(0, kMaxTime, {0, 10000, 10, 0}, 500);    // 10 px a sample
    const TimeAxis later = TimeAxis::Of(0, kMaxTime, {0, 10000, 10, 100}, 500);  // from 500
    const TimeAxis wide = TimeAxis::Of(0, 1000000, {0, 10000, 10000, 0}, 1000);  // 1000 a column
    struct Case {
        const char* what;
        const TimeAxis* axis;
        int x;
        std::int64_t n;
        std::optional<std::int64_t> sample;
    };
    // The nearest sample wins: column 36 is 3.6 samples in and gives 4. The result is then held to
    // what is visible and recorded: column 499 would round to 50, which lies outside the window,
    // and column 400 points at 40 when the newest is 19.
    const Case cases[] = {
        {"on a sample", &first, 30, 60, 3},
        {"nearer the one before", &first, 34, 60, 3},
        {"nearer the one after", &first, 36, 60, 4},
        {"at the right edge", &first, 499, 60, 49},
        {"after the newest", &first, 400, 20, 19},
        {"no sample yet", &first, 30, 0, std::nullopt},
        {"the history ends before the view", &later, 30, 60, std::nullopt},
        {"in a later window", &later, 30, 600, 503},
        {"many samples a column", &wide, 500, 1000000, 500000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The width passed must be the one the axis was built with, since the last visible sample
        // depends on it.
        EXPECT_EQ(graph_gestures::SampleAtColumn(*c.axis, c.x, c.axis == &wide ? 1000 : 500, c.n),
                  c.sample);
    }
}

TEST(GraphReadout, ShownGraphsInTheirColoursAndFormats) {
    GraphTable graphs;
    ColorTable colours;
    for (int i = 0; i < GraphTable::kGraphCount; ++i)
        graphs[i].Show = i == 0 || i == 2 || i == 6 || i == 9;
    graphs[9].Param = 200;  // no parameter
    // The markup characters must come out unchanged in PlainText at the end of the test.
    graphs[6].Name = QStringLiteral("<Дбак & co>");
    DataSample sample;
    sample.Time = 3723;
    // The field counts in sixteenths, so 1256 reads as 78.5.
    sample.DephTemp = 16 * 78 + 8;  // 78.5
    sample.TankPress = 12.34f;
    SampleHistory history;
    for (int i = 0; i < 41; ++i)
        history.push_back(DataSample{});
    history.push_back(sample);
    HistorySummary summary;
    HistoryTraces traces(history, summary);
    // Sample 41 follows 41 blank ones, so reading a wrong index would show zeros. The final 2 is
    // the current graph.
    const GraphReadout readout = GraphReadout::Of(traces, 41, graphs, colours, 2);
    EXPECT_EQ(readout.sample, 41);
    EXPECT_EQ(readout.time, 3723);
    // Rows exist only for shown graphs, so graph 2 is row 1, while its colour is still looked up
    // as colours[2]. The assertion stops the test before a missing row is indexed.
    ASSERT_EQ(readout.rows.size(), 4u);
    EXPECT_EQ(readout.rows[0].name, QStringLiteral("Время"));
    EXPECT_EQ(readout.rows[0].value, QStringLiteral("3723"));
    EXPECT_EQ(readout.rows[1].name, QStringLiteral("Тдеф"));
    EXPECT_EQ(readout.rows[1].value, QStringLiteral("78.50"));  // "%7.2f", trimmed
    EXPECT_EQ(readout.rows[1].colour, ColorTable::ToArgb(colours[2]));
    EXPECT_TRUE(readout.rows[1].current);
    EXPECT_FALSE(readout.rows[0].current);
    EXPECT_EQ(readout.rows[2].value, QStringLiteral("12.3"));  // "%7.1f"
    EXPECT_EQ(readout.rows[3].value, QStringLiteral("--"));

    EXPECT_EQ(readout.TimeText(), QStringLiteral("3723 с (1:02:03)"));
    EXPECT_EQ(readout.PlainText().toStdString(),
              QStringLiteral("3723 с (1:02:03)\nВремя: 3723\nТдеф: 78.50\n"
                             "<Дбак & co>: 12.3\nШИМ_Клап: --")
                  .toStdString());
}

TEST(GraphReadout, ElapsedTime) {
    // Hours are not wrapped into days, and a negative time has one sign in front of the whole
    // text. INT64_MIN has no positive counterpart in 64 bits, so simply negating it would
    // overflow.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},
        {59, "0:00:59"},
        {60, "0:01:00"},
        {3599, "0:59:59"},
        {3600, "1:00:00"},
        {360000 + 61, "100:01:01"},
        {-61, "-0:01:01"},
        {INT_MIN, "-596523:14:08"},
        {INT64_MIN, "-2562047788015215:30:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElapsedText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

}  // namespace

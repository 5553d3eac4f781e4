// The graphs drawn by pixel columns from the history's summaries must set
// exactly the pixels that drawing every segment sets.
#include "graph/GraphPainter.h"
#include "graph/HistorySummary.h"
#include "graph/HistoryTraces.h"
#include "graph/SeriesSummary.h"
#include "graph/TraceDraw.h"
#include "model/SampleHistory.h"
#include "parameters/ParamValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;

// An image in memory that starts out white. The buffer points into the pixels vector, so that
// vector must keep its size and an Image is used in place, not copied. Rows follow each other
// without padding, hence w as the last buffer field.
struct Image {
    Image(int w, int h) : pixels(static_cast<std::size_t>(w) * h, kWhite) {
        buffer = {pixels.data(), w, h, w};
    }
    std::vector<std::uint32_t> pixels;
    PixelBuffer buffer;
    // Counts the pixels that are no longer white, to show that something was drawn at all.
    int Set() const {
        int n = 0;
        for (std::uint32_t p : pixels)
            n += p != kWhite;
        return n;
    }
};

// Serves both as the list of samples and as the function the drawing code and Range call to read
// sample t.
struct Series {
    std::vector<double> v;
    double operator()(std::int64_t t) const { return v[static_cast<std::size_t>(t)]; }
};

SeriesSummary Summarise(const Series& s) {
    SeriesSummary summary;
    for (double v : s.v)
        summary.Append(v);
    return summary;
}

// The data sets: each value for sample t of n.
struct DataSet {
    const char* name;
    int n;
    std::function<double(int t, std::mt19937& rng)> value;
    double min = 0.0;  // the graph's range
    double max = 110.0;
};

// The sets cover what could make a summary differ from the samples: lone spikes, values far
// outside the graph's range, fewer samples than columns, and numbers a float cannot hold. In the
// last set sample 1 is 16777217, one above 2^24, which a float would round.
std::vector<DataSet> DataSets() {
    return {
        {"random walk", 200000,
         [](int t, std::mt19937& rng) {
             // The walk lives on between calls, so samples must be asked for in rising order.
             // Sample 0 puts it back to 50, which makes the set the same on each run.
             static double v = 50;
             if (t == 0)
                 v = 50;
             v += std::uniform_real_distribution<double>(-0.5, 0.5)(rng);
             // A step over an edge is folded back: -0.3 becomes 0.3 and 110.2 becomes 109.8.
             v = v < 0 ? -v : (v > 110 ? 220 - v : v);  // kept within 0..110
             return v;
         }},
        {"single spikes", 100000,
         [](int t, std::mt19937&) {
             // Sample 0 is a spike too, as 0 divides evenly. The low spikes at -3 lie below the
             // graph's range of 0 to 110.
             return t % 9973 == 0 ? 105.0 : (t % 7919 == 0 ? -3.0 : 40.0);
         }},
        {"constant", 50000, [](int, std::mt19937&) { return 55.0; }},
        {"step", 60000, [](int t, std::mt19937&) { return t < 31337 ? 10.0 : 90.0; }},
        {"outside the visible range", 80000,
         [](int t, std::mt19937& rng) {
             // By turns the values are up to 1e9, close to -5000, and from 60 to 160, so lines
             // keep crossing the whole picture and leaving it at both edges.
             const double r = std::uniform_real_distribution<double>(0, 1)(rng);
             return t % 3 == 0 ? 1e9 * r : (t % 3 == 1 ? -5000 + r : 60 + 100 * r);
         }},
        {"fewer samples than pixels", 97,
         [](int t, std::mt19937&) { return 50 + 40 * std::sin(t * 0.3); }},
        {"two samples", 2, [](int t, std::mt19937&) { return t ? 100.0 : 0.0; }},
        {"noise over the whole height", 30000,
         [](int, std::mt19937& rng) {
             return std::uniform_real_distribution<double>(0, 110)(rng);
         }},
        {"beyond float precision", 5000,
         [](int t, std::mt19937&) { return 16777216.0 + t * (t % 2 ? 1.0 : 1.5); }, 16777216.0,
         16777216.0 + 7500.0},
    };
}

struct View {
    const char* name;
    ScrollState time;
    ScrollState value;
    int maxTime;
};

// The time axis covers maxTime samples, of which the scroll state shows a part: 10 of 10000 on an
// axis of 50000 is 50 samples. Adding 777 in the last view leaves the axis longer than the series
// and the scale uneven.
std::vector<View> Views(int n) {
    return {
        {"whole history", {0, 10000, 10000, 0}, {0, 30000, 30000, 0}, n},
        {"initial 50 samples", {0, 10000, 10, 0}, {0, 30000, 30000, 0}, 50000},
        {"zoomed into the middle", {0, 10000, 1234, 3333}, {0, 30000, 7500, 11000}, n},
        {"odd scale", {0, 10000, 9973, 13}, {0, 30000, 29999, 1}, n + 777},
    };
}

TEST(TracePixels, ByColumnsSetsExactlyThePixelsOfEverySegment) {
    for (const DataSet& set : DataSets()) {
        // Seeded anew for each set, so a set's values do not depend on the ones before it.
        std::mt19937 rng(12345);
        Series s;
        for (int t = 0; t < set.n; ++t)
            s.v.push_back(set.value(t, rng));
        const SeriesSummary summary = Summarise(s);
        for (const View& view : Views(set.n)) {
            for (const int width : {1000, 333}) {
                SCOPED_TRACE(testing::Message() << set.name << ", " << view.name << ", " << width);
                TraceWindow w;
                w.time = TimeAxis::Of(0, view.maxTime, view.time, width);
                w.value = ValueAxis::Of(set.min, set.max, view.value, 300);
                // A view may begin or end beyond the last sample, as with two samples on an axis
                // of 50000. Both ends are cut to the series, since reading sample t indexes the
                // vector directly.
                w.from = std::min<std::int64_t>(w.time.start, set.n);
                w.end = std::min<std::int64_t>(w.time.end, set.n);
                Image plain(width, 300);
                Image columns(width, 300);
                const ColumnStrip a = trace_draw::EverySegment(plain.buffer, s, w, kRed);
                const ColumnStrip b = trace_draw::ByColumns(columns.buffer, s, summary, w, kRed);
                ASSERT_EQ(plain.pixels, columns.pixels);
                // The strip of touched columns must agree as well as the pixels, so that a caller
                // relying on it gets the same answer from both ways of drawing.
                EXPECT_EQ(a.left, b.left);
                EXPECT_EQ(a.right, b.right);
                // Equal pictures prove little if both are blank. Only the view of the whole
                // history is sure to show something; a zoomed one can miss a short series
                // altogether.
                if (view.name == std::string("whole history")) {
                    EXPECT_GT(plain.Set(), 0);
                }
            }
        }
    }
}

// Draws after each new sample on top of the same picture, then compares with a single drawing of
// all 5000.
TEST(TracePixels, SegmentsDrawnAsSamplesArriveMatchOneFullDrawing) {
    std::mt19937 rng(7);
    Series s;
    SeriesSummary summary;
    const int width = 640;
    Image growing(width, 200);
    TraceWindow w;
    w.value = ValueAxis::Of(0.0, 110.0, {0, 30000, 30000, 0}, 200);
    double v = 50;
    std::int64_t remembered = 0;
    for (int t = 0; t < 5000; ++t) {
        v += std::uniform_real_distribution<double>(-1, 1)(rng);
        s.v.push_back(v);
        summary.Append(v);
        // The axis spans 6000, more than the samples that come, so it stays the same throughout
        // and earlier pixels remain in their right place.
        w.time = TimeAxis::Of(0, 6000, {0, 10000, 10000, 0}, width);
        w.from = remembered;
        w.end = std::min<std::int64_t>(w.time.end, t + 1);
        trace_draw::ByColumns(growing.buffer, s, summary, w, kRed);
        // The next paint starts at the last sample already drawn, not after it, because the
        // segment from that sample to the new one is still to be drawn. After samples 0 and 1 it
        // starts at 1 and joins 1 to 2.
        remembered = w.end - 1;
    }
    Image once(width, 200);
    // The end still stands at 5000 from the last step, so moving only the start back covers the
    // whole series.
    w.from = 0;
    trace_draw::EverySegment(once.buffer, s, w, kRed);
    EXPECT_EQ(growing.pixels, once.pixels);
}

TEST(SeriesSummary, RangesMatchTheSamples) {
    std::mt19937 rng(99);
    Series s;
    SeriesSummary summary;
    for (int t = 0; t < 70000; ++t) {
        // Multiples of 1/16 up to 187.5 in size fit a float without rounding, which is why the
        // summary must still call itself exact.
        s.v.push_back(std::uniform_int_distribution<int>(-3000, 3000)(rng) * 0.0625);
        summary.Append(s.v.back());
    }
    ASSERT_TRUE(summary.Exact());
    for (int i = 0; i < 3000; ++i) {
        std::int64_t t0 = std::uniform_int_distribution<int>(0, 69999)(rng);
        std::int64_t t1 = std::uniform_int_distribution<int>(0, 69999)(rng);
        if (t0 > t1)
            std::swap(t0, t1);
        // Both ends were drawn as sample indexes. The end Range takes is exclusive, so one is
        // added; this also keeps the range from being empty when the two are equal.
        ++t1;
        double lo = s.v[t0], hi = s.v[t0];
        for (std::int64_t t = t0; t < t1; ++t) {
            lo = std::min(lo, s.v[t]);
            hi = std::max(hi, s.v[t]);
        }
        const SeriesSummary::MinMax m = summary.Range(t0, t1, s);
        ASSERT_EQ(m.min, lo) << t0 << ".." << t1;
        ASSERT_EQ(m.max, hi) << t0 << ".." << t1;
    }
}

TEST(SeriesSummary, ValuesThatAreNotFloatsFallBackToTheSamples) {
    Series s;
    SeriesSummary summary;
    for (int t = 0; t < 1000; ++t) {
        s.v.push_back(16777217.0 + 2 * t);  // odd, above 2^24: no float holds them
        summary.Append(s.v.back());
    }
    EXPECT_FALSE(summary.Exact());
    // The end is exclusive, so the range runs from sample 1, 16777219, to sample 998, 16779213.
    // Floats are two apart here and hold only the even numbers, so these results can only come
    // from the samples.
    const SeriesSummary::MinMax m = summary.Range(1, 999, s);
    EXPECT_EQ(m.min, 16777219.0);
    EXPECT_EQ(m.max, 16777217.0 + 2 * 998);
    // Clearing must also forget that inexact values were seen, or later series would go on being
    // treated as inexact.
    summary.Clear();
    EXPECT_TRUE(summary.Exact());
    EXPECT_EQ(summary.Size(), 0);
}

// Makes a sample with random readings. The generator advances with each call, so the same t gives
// other readings the next time, except for the fields computed from t.
DataSample Sample(int t, std::mt19937& rng) {
    DataSample d;
    d.Time = t;
    auto temp = [&] {
        return static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, 1760)(rng));
    };
    d.TankTemp = temp();
    d.DephTemp = temp();
    d.ColTemp = temp();
    d.ResTemp = temp();
    d.TankPress = std::uniform_real_distribution<float>(-10, 50)(rng);
    // Every 500th sample, the first included, has no number here, so the drawing meets NaN among
    // ordinary values.
    d.ResAdc = t % 500 == 0 ? std::numeric_limits<float>::quiet_NaN()
                            : std::uniform_real_distribution<float>(-100, 100)(rng);
    d.TankPwm = static_cast<std::uint8_t>(t % 101);
    d.Inputs = static_cast<std::uint8_t>(rng());
    return d;
}

TEST(HistorySummary, PlotValuesAreTheParameterValues) {
    std::mt19937 rng(3);
    for (int t = 0; t < 300; ++t) {
        const DataSample d = Sample(t, rng);
        for (int p = 0; p < 16; ++p) {
            const double expected = GetParamValue(d, p)->AsDouble();
            // NaN is unequal to itself, so it needs its own branch: a reading that is not a number
            // is plotted as 0.
            if (std::isnan(expected)) {
                EXPECT_EQ(PlotValue(d, p), 0.0);
            } else {
                EXPECT_EQ(PlotValue(d, p), expected) << p;
            }
        }
    }
}

TEST(HistorySummary, FollowsTheHistoryAndStaysWithinItsMemory) {
    std::mt19937 rng(5);
    SampleHistory history;
    HistorySummary summary;
    for (int t = 0; t < 100000; ++t)
        history.push_back(Sample(t, rng));
    summary.Sync(history);
    // Twelve bytes a sample are what is left between 28 and 40, so 100000 samples may use at most
    // 1200000 bytes.
    EXPECT_EQ(summary.Size(), 100000);
    // A sample costs 28 bytes in memory; with the summaries at most 40.
    EXPECT_LE(summary.MemoryBytes(), 12u * 100000u);
    // A history that shrank (cleared and refilled) is followed too.
    SampleHistory shorter;
    for (int t = 0; t < 10; ++t)
        shorter.push_back(history[t]);
    // The same summary is handed a history of 10 samples after one of 100000, and has to drop what
    // it held beyond the new end.
    summary.Sync(shorter);
    EXPECT_EQ(summary.Size(), 10);
}

// Twelve graphs over the history: the painter's full picture by columns is the
// picture drawn segment by segment, grid included.
class NoText : public GraphText {
public:
    // Fixed sizes keep the layout free of the fonts installed, and writing nothing leaves only
    // lines and grid to compare.
    int TextWidth(const QString& t) override { return 6 * static_cast<int>(t.size()); }
    int TextHeight() override { return 10; }
    void Write(const std::vector<Label>&, std::uint32_t, std::uint32_t) override {}
};

TEST(TracePixels, FullPaintOfAllGraphsMatchesEverySegment) {
    std::mt19937 rng(11);
    SampleHistory history;
    for (int t = 0; t < 20000; ++t)
        history.push_back(Sample(t, rng));
    HistorySummary summary;
    HistoryTraces traces(history, summary);
    GraphScene scene;
    scene.width = 800;
    scene.height = 400;
    scene.maxTime = 21000;
    scene.time = {0, 10000, 10000, 0};
    scene.current = 3;
    const double ranges[16][2] = {{0, 20000},  {0, 110},    {0, 110},    {0, 110},
                                  {0, 110},    {-110, 110}, {-10, 50},   {-100, 100},
                                  {0, 100},    {0, 100},    {0, 100},    {0, 100},
                                  {-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}, {-0.1, 1.1}};
    for (int i = 0; i < 12; ++i) {
        GraphScene::Graph& g = scene.graphs[i];
        g.shown = true;
        // Graphs 0 to 7 take parameters 0 to 7, and graphs 8 to 10 take 12 to 14. For 99 the range
        // lookup below wraps to 99 % 16 = 3, which only keeps the index inside the table.
        g.param = i == 11 ? 99 : i + (i >= 8 ? 4 : 0);  // 99: nothing to draw
        g.bar = {0, 30000, 30000, 0};
        g.min = ranges[g.param % 16][0];
        g.max = ranges[g.param % 16][1];
        // Each graph gets its own grey, from black for graph 0 to DCDCDC for graph 11, so a change
        // in the order of drawing shows up where lines cross.
        g.colour = 0xFF000000u | static_cast<std::uint32_t>(0x10101 * (i * 20));
    }
    NoText text;
    // Kept across all the comparisons so that columns remembered from one paint can be reused in
    // the next. The plain picture comes from a new painter each time, which has nothing
    // remembered.
    GraphPainter painter;
    auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        Image plain(800, 400);
        Image columns(800, 400);
        GraphPainter().PaintFull(plain.buffer, scene, traces, text, true);
        painter.PaintFull(columns.buffer, scene, traces, text, false);
        EXPECT_EQ(plain.pixels, columns.pixels);
    };
    compare("first paint");
    compare("the kept columns");
    // The 700 new samples end at 20699, still inside the axis of 21000, so the axis is unchanged
    // and only the tail is new.
    for (int t = 20000; t < 20700; ++t)
        history.push_back(Sample(t, rng));
    compare("the kept columns with new samples");
    scene.time = {0, 10000, 5000, 2500};
    compare("another axis");
    // Only graph 2 changes its range, so its columns become out of date while those of the others
    // still hold.
    scene.graphs[2].bar = {0, 30000, 10000, 3};
    compare("another value range");
    {
        SampleHistory shorter;
        for (std::size_t i = 0; i < 900; ++i)
            shorter.push_back(history[i]);
        // Swapping changes the contents but keeps the history object, so the traces built on it at
        // the start go on being used.
        history.swap(shorter);
    }
    compare("a shorter history");
    // Clearing the history clears the summaries (the view does it when told).
    history.clear();
    // The history goes from 900 samples to 20000, which by length alone looks like growth. Without
    // this the first 900 could be taken for the old ones.
    summary.Clear();
    // The shift by 7 moves the NaN samples and the values derived from t, and the random readings
    // are new, so anything left from the old history would show.
    for (int t = 0; t < 20000; ++t)
        history.push_back(Sample(t + 7, rng));
    scene.time = {0, 10000, 10000, 0};
    compare("a new history as long as the old");
}

}  // namespace

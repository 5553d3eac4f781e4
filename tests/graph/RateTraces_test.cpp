#include "graph/RateTraces.h"
#include "graph/RateSeries.h"

#include <QImage>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Samples of one temperature (parameter 1) at given times.
class Samples : public RateInput {
public:
    void Add(double seconds, double value) {
        times.push_back(seconds);
        values.push_back(value);
    }
    std::int64_t Count() override { return static_cast<std::int64_t>(times.size()); }
    double Seconds(std::int64_t t) override { return times[static_cast<std::size_t>(t)]; }
    double Value(int, std::int64_t t) override { return values[static_cast<std::size_t>(t)]; }
    bool HasRate(int param) override { return param == 1; }

    std::vector<double> times;
    std::vector<double> values;
};

constexpr double kSlopePerSecond = 0.05;  // 3 °C a minute

// A ramp sampled every second,
// and the seconds in `gapFrom` .. `gapTo` missing.
Samples Ramp(int seconds, int gapFrom = -1, int gapTo = -1) {
    Samples s;
    for (int t = 0; t < seconds; ++t) {
        if (t >= gapFrom && t < gapTo)
            continue;
        s.Add(t, 20.0 + kSlopePerSecond * t);
    }
    return s;
}

struct RateCase {
    const char* what;
    int gapFrom;
    int gapTo;
};

class RateOfRamp : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateOfRamp, IsItsSlopeWithinOnePercentOnceAWindowIsFull) {
    Samples samples = Ramp(1200, GetParam().gapFrom, GetParam().gapTo);
    RateSeries series(1, 60.0);
    // As samples arrive, a few at a time, and all at once, alike.
    Samples growing;
    for (std::size_t i = 0; i < samples.times.size(); ++i) {
        growing.Add(samples.times[i], samples.values[i]);
        if (i % 7 == 0)
            series.Sync(growing);
    }
    series.Sync(growing);
    RateSeries atOnce(1, 60.0);
    atOnce.Sync(samples);

    ASSERT_EQ(series.Size(), samples.Count());
    EXPECT_EQ(series.FirstKnown(), 60);  // the first sample a whole window after the first
    for (std::int64_t t = series.FirstKnown(); t < series.Size(); ++t) {
        ASSERT_NEAR(series(t), kSlopePerSecond * 60.0, 0.01 * kSlopePerSecond * 60.0)
            << "sample " << t << " at " << samples.times[static_cast<std::size_t>(t)] << " s";
        ASSERT_EQ(series(t), atOnce(t));
    }
    EXPECT_NEAR(series.Magnitude(), 3.0, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Gaps, RateOfRamp,
                         ::testing::Values(RateCase{"none", -1, -1},
                                           RateCase{"shorter than the window", 300, 330},
                                           RateCase{"longer than the window", 500, 800}),
                         [](const auto& info) {
                             return std::string(info.param.what[0] == 'n' ? "NoGap"
                                                : info.param.gapTo - info.param.gapFrom < 60
                                                    ? "ShortGap"
                                                    : "LongGap");
                         });

TEST(RateSeries, NotKnownBeforeAWindowAndStartsAgainWithFewerSamples) {
    Samples s = Ramp(50);
    RateSeries series(1, 60.0);
    series.Sync(s);
    EXPECT_EQ(series.FirstKnown(), series.Size());
    EXPECT_FALSE(series.Known(49));

    Samples shorter = Ramp(10);
    series.Sync(shorter);
    EXPECT_EQ(series.Size(), 10);
}

TEST(RateSeries, AValueMissingKeepsTheLastRate) {
    Samples s = Ramp(200);
    s.values[150] = std::nan("");
    RateSeries series(1, 60.0);
    series.Sync(s);
    EXPECT_EQ(series(150), series(149));
    EXPECT_NEAR(series(151), 3.0, 0.03);
}

// The rate trace of a ramp with a long gap, drawn across the picture: every
// pixel lies on the row of the slope, none leaps away at the gap.
TEST(RateTraces, ARampWithAGapDrawsAFlatDashedLineWithoutASpike) {
    Samples s = Ramp(1200, 500, 800);
    RateTraces rates(s, 60.0);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                             image.height(), static_cast<int>(image.bytesPerLine() / 4)};
    TraceWindow w;
    w.time = TimeAxis::Of(0, static_cast<int>(s.Count()), {0, 100, 100, 0}, image.width());
    w.value = ValueAxis::Of(-5.0, 5.0, {0, 100, 100, 0}, image.height());
    w.from = 0;
    w.end = s.Count();
    w.full = true;
    const std::uint32_t red = 0xFFFF0000u;
    const ColumnStrip strip = rates.Draw(1, buffer, w, red, false);
    ASSERT_FALSE(strip.Empty());

    const int slopeRow = w.value.Y(3.0);
    int drawn = 0;
    std::vector<bool> columnDrawn(static_cast<std::size_t>(image.width()), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != red)
                continue;
            ++drawn;
            columnDrawn[static_cast<std::size_t>(x)] = true;
            EXPECT_LE(std::abs(y - slopeRow), 1) << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(drawn, 100);
    // Dashed: of each eight columns along the line five are drawn.
    const int left = w.time.X(60) + 8;
    int gaps = 0;
    for (int x = left; x < left + 64; ++x)
        gaps += columnDrawn[static_cast<std::size_t>(x)] ? 0 : 1;
    EXPECT_EQ(gaps, 24);
    EXPECT_EQ(rates.ValueText(1, 800), QStringLiteral("3.00 °C/мин"));
    EXPECT_EQ(rates.ValueText(1, 10), QStringLiteral("--"));
    EXPECT_EQ(rates.ValueText(2, 800), QStringLiteral("--"));  // not a temperature here
}

// Drawn as the samples arrive, one incremental paint each, the rate trace
// sets the pixels of one full drawing: leaving out samples that add no pixel
// to their column loses none. Many samples to a column, and few.
TEST(RateTraces, SamplesDrawnAsTheyArriveMatchOneFullDrawing) {
    for (const int samples : {3000, 150}) {
        SCOPED_TRACE(samples);
        Samples all;
        for (int t = 0; t < samples; ++t)
            all.Add(t, 20.0 + 0.05 * t + 2.0 * std::sin(t / 40.0));
        auto paint = [&](bool incremental) {
            QImage image(300, 120, QImage::Format_RGB32);
            image.fill(0xFFFFFFFFu);
            const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                                     image.height(), static_cast<int>(image.bytesPerLine() / 4)};
            Samples growing;
            RateTraces rates(incremental ? growing : all, 60.0);
            TraceWindow w;
            w.time = TimeAxis::Of(0, samples, {0, 100, 100, 0}, image.width());
            w.value = ValueAxis::Of(-5.0, 5.0, {0, 100, 100, 0}, image.height());
            if (!incremental) {
                w.from = 0;
                w.end = samples;
                w.full = true;
                rates.Draw(1, buffer, w, 0xFF0000FFu, false);
                return image;
            }
            std::int64_t remembered = 0;
            for (std::size_t i = 0; i < all.times.size(); ++i) {
                growing.Add(all.times[i], all.values[i]);
                w.from = remembered;
                w.end = growing.Count();
                rates.Draw(1, buffer, w, 0xFF0000FFu, false);
                remembered = std::max<std::int64_t>(w.end - 1, 0);
            }
            return image;
        };
        const QImage full = paint(false);
        const QImage arrived = paint(true);
        int differing = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                differing += full.pixel(x, y) != arrived.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
}

// Two temperatures (parameters 1 and 2) and a parameter without a rate (0),
// with a time step that varies.
class TwoTemperatures : public RateInput {
public:
    void Add(double seconds) {
        const double t = static_cast<double>(times.size());
        times.push_back(seconds);
        first.push_back(20.0 + 0.05 * t + 2.0 * std::sin(t / 40.0));
        second.push_back(std::fmod(t, 97.0) < 3.0 ? std::nan("") : 60.0 - 0.02 * t);
    }
    std::int64_t Count() override { return static_cast<std::int64_t>(times.size()); }
    double Seconds(std::int64_t t) override { return times[static_cast<std::size_t>(t)]; }
    double Value(int param, std::int64_t t) override {
        return (param == 1 ? first : second)[static_cast<std::size_t>(t)];
    }
    bool HasRate(int param) override { return param == 1 || param == 2; }

    std::vector<double> times;
    std::vector<double> first;
    std::vector<double> second;
};

// The series of several graphs are kept up together, one of them begun later
// and the samples starting again on the way; each holds the rates a series
// computed alone over the same samples holds.
TEST(RateTraces, SeriesKeptTogetherHoldTheRatesOfASeriesComputedAlone) {
    TwoTemperatures input;
    RateTraces rates(input, 30.0);
    double seconds = 0.0;
    auto grow = [&](int samples, int param) {
        for (int i = 0; i < samples; ++i) {
            seconds += 1.0 + (i % 7 == 0 ? 2.5 : 0.0);
            input.Add(seconds);
            rates.Rate(param, input.Count() - 1);
        }
    };
    auto expectAsAlone = [&](int param) {
        SCOPED_TRACE(param);
        RateSeries alone(param, 30.0);
        alone.Sync(input);
        for (std::int64_t t = 0; t < input.Count(); ++t) {
            ASSERT_EQ(rates.Rate(param, t).has_value(), alone.Known(t)) << t;
            if (alone.Known(t)) {
                ASSERT_EQ(*rates.Rate(param, t), alone(t)) << t;
            }
        }
    };
    grow(300, 1);
    grow(200, 2);  // the second one begins here, over all the samples so far
    for (int step = 0; step < 50; ++step) {
        grow(1, 1);
        grow(1, 2);
    }
    expectAsAlone(1);
    expectAsAlone(2);
    EXPECT_FALSE(rates.Rate(0, 100).has_value());

    // The samples start again, fewer than were seen.
    input = TwoTemperatures();
    seconds = 0.0;
    grow(120, 2);
    expectAsAlone(1);
    expectAsAlone(2);
}

// Two rate graphs painted as the samples arrive, all graphs of each paint
// handed over at once, set the pixels of drawing each graph whole, in the same
// order.
TEST(RateTraces, GraphsDrawnTogetherAsSamplesArriveMatchEachDrawnWhole) {
    constexpr int kSamples = 2500;
    TwoTemperatures all;
    for (int t = 0; t < kSamples; ++t)
        all.Add(t);
    const std::array<RateTraces::Graph, 2> graphs{{{2, 0xFF00AA00u}, {1, 0xFF0000FFu}}};
    auto paint = [&](bool asTheyArrive) {
        QImage image(300, 120, QImage::Format_RGB32);
        image.fill(0xFFFFFFFFu);
        const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                                 image.height(), static_cast<int>(image.bytesPerLine() / 4)};
        TwoTemperatures growing;
        RateTraces rates(asTheyArrive ? growing : all, 60.0);
        TraceWindow w;
        w.time = TimeAxis::Of(0, kSamples, {0, 100, 100, 0}, image.width());
        w.value = ValueAxis::Of(-5.0, 5.0, {0, 100, 100, 0}, image.height());
        if (!asTheyArrive) {
            w.end = kSamples;
            w.full = true;
            for (const RateTraces::Graph& g : graphs)
                rates.Draw(g.param, buffer, w, g.colour, false);
            return image;
        }
        for (int t = 0; t < kSamples; ++t) {
            growing.Add(all.times[static_cast<std::size_t>(t)]);
            w.end = growing.Count();
            rates.DrawNew(buffer, w, graphs.data(), graphs.size());
            w.from = std::max<std::int64_t>(w.end - 1, 0);
        }
        return image;
    };
    const QImage whole = paint(false);
    const QImage arrived = paint(true);
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differing += whole.pixel(x, y) != arrived.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace

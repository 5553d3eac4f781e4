#pragma once

#include "graph/ColumnCache.h"
#include "graph/GraphPainter.h"
#include "graph/RateSeries.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The rate-of-change traces of the temperature graphs, drawn with a dashed
// pen by pixel columns like the graphs themselves. A graph's parameter is
// passed on to the input as it is. A series is computed the first time its
// graph is drawn and then kept up with the samples as they arrive.
class RateTraces final : public GraphTraces {
    enum class Answer : std::int8_t { NotAsked, Yes, No };
    // The most parameters a graph passes: the columns a run can have.
    static constexpr std::size_t kParams = 64;

public:
    static constexpr double kDefaultWindowSeconds = 60.0;

    // `input` must outlive this.
    explicit RateTraces(RateInput& input, double windowSeconds = kDefaultWindowSeconds);

    // Another window: every rate is computed again.
    void SetWindow(double seconds);
    double WindowSeconds() const { return window_; }
    // Forgets every series, as when the samples were replaced.
    void Clear();

    // A number that differs between any two traces and after Clear(): while
    // it stays, so do HasRate's answers.
    std::uint64_t Answers() const { return answers_; }
    // The input's answer, asked once per parameter until Clear().
    bool HasRate(int param) {
        if (param >= 0 && param < static_cast<int>(kParams)) {
            const Answer known = hasRate_[static_cast<std::size_t>(param)];
            if (known != Answer::NotAsked)
                return known == Answer::Yes;
        }
        return AskHasRate(param);
    }
    // The rate of `param` at `sample` in units per minute, when known.
    std::optional<double> Rate(int param, std::int64_t sample);
    // The largest magnitude of a rate of the parameters listed.
    double Magnitude(const std::vector<int>& params);

    std::int64_t Count() override { return input_.Count(); }
    ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                     std::uint32_t colour, bool everySegment) override;

    // A graph whose rate is drawn, and its colour.
    struct Graph {
        int param;
        std::uint32_t colour;
    };
    // Draws `count` graphs in their order as Draw draws each; on an
    // incremental paint most new samples add no pixel, and cost a few
    // comparisons.
    ColumnStrip DrawNew(const PixelBuffer& buffer, const TraceWindow& window, const Graph* graphs,
                        std::size_t count);
    // "1.25 °C/мин", or "--" while not known.
    QString ValueText(int param, std::int64_t sample) override;

    std::size_t MemoryBytes() const;

private:
    bool AskHasRate(int param);
    RateSeries* SeriesOf(int param);
    // Brings every series kept up to the input's `count` samples.
    void SyncKept(std::int64_t count);
    // The rows an incremental paint has drawn in the newest column of a
    // trace: a new sample in that column whose row lies among them adds no
    // pixel, and is not drawn.
    struct LastColumn {
        bool valid = false;
        std::int64_t end = 0;   // the samples drawn end here
        std::int64_t next = 0;  // the first sample of the column after it
        int x = 0;
        int top = 0;
        int bottom = 0;
        // The lowest and highest rate drawn in it: the rows of any rate
        // between them lie among the rows drawn.
        double lowest = 0.0;
        double highest = 0.0;
        std::uint64_t axes = 0;  // the number of the axes it was drawn on
    };
    // What places a rate on the picture, as far as a last column depends on it.
    struct Axes {
        std::int64_t start = 0;
        double scaleX = 0.0;
        double lo = 0.0;
        double k = 0.0;
        bool operator==(const Axes&) const = default;
    };
    // The number of the axes of `w`: a new one whenever they are not those
    // asked for last.
    std::uint64_t AxesOf(const TraceWindow& w);
    // Whether samples from .. end - 1 of `w`, on axes number `axes`, add no
    // pixel to the last column.
    bool AddsNothing(const LastColumn& last, const TraceWindow& w, std::uint64_t axes,
                     std::int64_t from, std::int64_t end, const RateSeries& series) const;
    // Whether samples from `from` on go on from the last column drawn, on the
    // same axes.
    static bool Continues(const LastColumn& last, std::uint64_t axes, std::int64_t from);
    // Whether the new samples of the rate of `param` add no pixel, as Draw
    // finds; then they are taken as drawn. `samples`: the input's count.
    bool TakesQuietly(int param, const TraceWindow& window, std::uint64_t axes,
                      std::int64_t samples);
    void Remember(LastColumn& last, const TraceWindow& w, std::uint64_t axes) const;

    RateInput& input_;
    double window_;
    std::vector<std::unique_ptr<RateSeries>> series_;  // by parameter
    std::vector<RateSeries*> kept_;                    // those of series_ made
    std::array<Answer, kParams> hasRate_{};            // by parameter, NotAsked
    // How many samples every series kept holds; -1 while they differ.
    std::int64_t inStep_ = -1;
    // Kept between incremental paints, so that they allocate nothing.
    std::vector<ColumnRun> freshRuns_;
    std::vector<ColumnValues> freshColumns_;
    std::vector<LastColumn> lastColumns_;  // by parameter
    std::uint64_t generation_ = 0;
    Axes axes_;
    std::uint64_t axesNumber_ = 0;
    std::uint64_t answers_;
    ColumnCache cache_;
};

// The text of a rate: two decimals and the unit.
QString RateText(double perMinute);

#pragma once

#include "graph/RateInput.h"
#include "graph/SeriesSummary.h"
#include "model/ChunkedValues.h"

#include <cstdint>
#include <limits>
#include <vector>

// The rate of change of one parameter in units per minute, a value for each
// sample: the change since the last sample at least a window's seconds older,
// divided by the time between them. Each new sample costs a constant time on
// average (the older end of the window only moves forward), and a gap in the
// samples spreads its change over the gap's time instead of making a spike.
// Until the samples span a whole window the rate is not known.
class RateSeries {
public:
    RateSeries(int param, double windowSeconds) : param_(param), window_(windowSeconds) {}

    // Appends the rates of the samples `input` got since the last call; starts
    // again when it holds fewer than were seen.
    void Sync(RateInput& input);
    // Appends the rate of the next sample, taken at `seconds` with `value`.
    void Append(double seconds, double value);
    // Forgets every sample.
    void Clear();

    int Param() const { return param_; }

    std::int64_t Size() const { return rates_.Size(); }
    // The first sample whose rate is known; Size() while none is.
    std::int64_t FirstKnown() const { return firstKnown_ < Size() ? firstKnown_ : Size(); }
    bool Known(std::int64_t sample) const { return sample >= firstKnown_ && sample < Size(); }
    // The rate at `sample` (0 where it is not known).
    double operator()(std::int64_t sample) const { return rates_[sample]; }
    const SeriesSummary& Summary() const { return summary_; }
    // The largest magnitude of a known rate.
    double Magnitude() const { return magnitude_; }

    std::size_t MemoryBytes() const { return rates_.MemoryBytes() + summary_.MemoryBytes(); }

private:
    // The rate at sample t, at `now` seconds, of value `v`.
    double NextRate(double now, double v, std::int64_t t);
    double StartWindow(double now, double value, std::int64_t t);
    // Forgets the entries older than the window's older end.
    void DropOlderEntries();

    int param_;
    double window_;
    ChunkedValues<float> rates_;
    SeriesSummary summary_;
    // The samples of the window, its older end at head_: each sample's time
    // and value are read from the input once.
    struct Entry {
        double time;
        double value;
    };
    std::vector<Entry> entries_;
    std::size_t head_ = 0;
    double lastTime_ = 0.0;  // of the last sample
    std::int64_t firstKnown_ = std::numeric_limits<std::int64_t>::max();
    double last_ = 0.0;  // the last rate, kept over a sample without a value
    double magnitude_ = 0.0;
};

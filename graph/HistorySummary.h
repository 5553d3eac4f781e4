#pragma once

#include "graph/SeriesSummary.h"
#include "model/DataSample.h"
#include "model/SampleHistory.h"

#include <array>
#include <cstdint>

// Parameter `param` (0..15) of `sample` as the graphs plot it: the value of
// GetParamValue as a double, a NaN plotted as 0.
double PlotValue(const DataSample& sample, int param);

// The plotted values of one parameter of the history, for the trace drawing.
struct ParamValues {
    const SampleHistory* history;
    int param;

    double operator()(std::int64_t t) const {
        return PlotValue((*history)[static_cast<std::size_t>(t)], param);
    }
    // Asks for samples t - 1 and t, the last of one column and the first of
    // the next, which a column's drawing reads soon.
    void Prefetch(std::int64_t t) const {
        const auto at = static_cast<std::size_t>(t);
        if (at > 0)
            __builtin_prefetch(&(*history)[at - 1]);
        __builtin_prefetch(&(*history)[at]);
    }
};

// The summaries of all sixteen parameters of the sample history, so that any
// graph's full paint finds the lowest and highest value of a pixel column
// without reading the samples inside it. About 8 bytes a sample.
class HistorySummary {
public:
    static constexpr int kParamCount = 16;

    // Brings the summaries up to `history`, which only grows between calls
    // unless Clear was called: appends what is new, and starts again when the
    // history is shorter than what was summarised.
    void Sync(const SampleHistory& history);
    void Clear();

    std::int64_t Size() const { return series_[0].Size(); }
    // Changes whenever the summaries start again.
    std::uint64_t Generation() const { return generation_; }
    // `param` must be 0..15.
    const SeriesSummary& Series(int param) const {
        return series_[static_cast<std::size_t>(param)];
    }

    std::size_t MemoryBytes() const;

private:
    std::array<SeriesSummary, kParamCount> series_;
    std::uint64_t generation_ = 0;
};

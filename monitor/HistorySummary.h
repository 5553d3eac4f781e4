#pragma once

#include "model/DataSample.h"
#include "model/SampleHistory.h"
#include "monitor/SeriesSummary.h"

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
};

// The summaries of all sixteen parameters of the sample history, so that any
// graph's full paint finds the lowest and highest value of a pixel column
// without reading the samples inside it. About 8 bytes a sample.
class HistorySummary {
public:
    static constexpr int kParamCount = 16;

    // Brings the summaries up to `history`: appends what is new, and starts
    // again when the history is shorter than what was summarised.
    void Sync(const SampleHistory& history);
    void Clear();

    std::int64_t Size() const { return series_[0].Size(); }
    // `param` must be 0..15.
    const SeriesSummary& Series(int param) const {
        return series_[static_cast<std::size_t>(param)];
    }

    std::size_t MemoryBytes() const;

private:
    std::array<SeriesSummary, kParamCount> series_;
};

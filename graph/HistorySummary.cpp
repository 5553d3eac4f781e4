/*
 * Turns samples into plottable numbers and keeps a summary of each parameter in step with the
 * history. Sync appends one value to every series for each new sample, so the size of the first
 * stands for all.
 */
#include "graph/HistorySummary.h"

#include "parameters/ParamValue.h"

#include <cmath>

double PlotValue(const DataSample& sample, int param) {
    const std::optional<ParamValue> value = GetParamValue(sample, param);
    if (!value)
        return 0.0;
    const double v = value->AsDouble();
    return std::isnan(v) ? 0.0 : v;
}

void HistorySummary::Sync(const SampleHistory& history) {
    const auto n = static_cast<std::int64_t>(history.size());
    if (Size() > n)
        Clear();
    for (std::int64_t t = Size(); t < n; ++t) {
        const DataSample& sample = history[static_cast<std::size_t>(t)];
        for (int p = 0; p < kParamCount; ++p)
            series_[static_cast<std::size_t>(p)].Append(PlotValue(sample, p));
    }
}

void HistorySummary::Clear() {
    for (SeriesSummary& s : series_)
        s.Clear();
    // HistoryTraces passes this number to its column cache, so a restart shows even once the size
    // has grown back.
    ++generation_;
}

std::size_t HistorySummary::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const SeriesSummary& s : series_)
        bytes += s.MemoryBytes();
    return bytes;
}

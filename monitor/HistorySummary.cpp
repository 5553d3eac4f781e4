/*
 * Turns samples into plain numbers for drawing and feeds them to one running summary per
 * parameter. Sync is incremental: it takes the first series' length as the place to resume, so
 * every sample must be appended to all the series to keep their lengths equal.
 */
#include "monitor/HistorySummary.h"

#include <cmath>

double PlotValue(const DataSample& sample, int param) {
    constexpr double kTempStep = 0.0625;
    double v = 0.0;
    switch (param) {
        case 0:
            return sample.Time;
        case 1:
            return sample.TankTemp * kTempStep;
        case 2:
            return sample.DephTemp * kTempStep;
        case 3:
            return sample.ColTemp * kTempStep;
        case 4:
            return sample.ResTemp * kTempStep;
        case 5:
            // Counts of 1400 and 1240 differ by 160, which plots as 10.0 degrees.
            return (int{sample.ColTemp} - int{sample.DephTemp}) * kTempStep;
        case 6:
            v = sample.TankPress;
            break;
        case 7:
            v = sample.ResAdc;
            break;
        case 8:
            return sample.TankPwm;
        case 9:
            return sample.ValvePwm;
        case 10:
            return sample.ResPwm3;
        case 11:
            return sample.ResPwm4;
        case 12:
        case 13:
        case 14:
        case 15:
            // Parameters 12 to 15 map to bits 4 to 7 of Inputs, as in GetParamValue.
            return (sample.Inputs >> (param - 8)) & 1;
        default:
            return 0.0;
    }
    // Only cases 6 and 7 get here; a NaN would otherwise enter the summaries.
    return std::isnan(v) ? 0.0 : v;
}

void HistorySummary::Sync(const SampleHistory& history) {
    const auto n = static_cast<std::int64_t>(history.size());
    if (Size() > n)
        Clear();
    // With 100 samples summarised and 103 in the history, only 100, 101 and 102 are read.
    for (std::int64_t t = Size(); t < n; ++t) {
        const DataSample& sample = history[static_cast<std::size_t>(t)];
        for (int p = 0; p < kParamCount; ++p)
            series_[static_cast<std::size_t>(p)].Append(PlotValue(sample, p));
    }
}

void HistorySummary::Clear() {
    for (SeriesSummary& s : series_)
        s.Clear();
    ++generation_;
}

std::size_t HistorySummary::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const SeriesSummary& s : series_)
        bytes += s.MemoryBytes();
    return bytes;
}

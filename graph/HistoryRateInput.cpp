/*
 * Feeds the rates the same numbers the graphs plot, so a missing or NaN value arrives as 0.
 */
#include "graph/HistoryRateInput.h"

#include "graph/HistorySummary.h"

double HistoryRateInput::Seconds(std::int64_t sample) {
    return history_[static_cast<std::size_t>(sample)].Time;
}

double HistoryRateInput::Value(int param, std::int64_t sample) {
    return PlotValue(history_[static_cast<std::size_t>(sample)], param);
}

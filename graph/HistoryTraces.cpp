/*
 * Serves the graphs from the live history and a summary it shares with its owner. Count and Draw
 * bring that summary up to date first, while the read-outs go straight to the sample. Seconds and
 * ValueText pass the index on unchecked; Value answers nothing for one out of range.
 */
#include "graph/HistoryTraces.h"

#include "graph/GraphReadout.h"

std::int64_t HistoryTraces::Seconds(std::int64_t sample) {
    return history_[static_cast<std::size_t>(sample)].Time;
}

QString HistoryTraces::ValueText(int param, std::int64_t sample) {
    return ParamValueText(history_[static_cast<std::size_t>(sample)], param);
}

std::int64_t HistoryTraces::Count() {
    summary_.Sync(history_);
    return static_cast<std::int64_t>(history_.size());
}

ColumnStrip HistoryTraces::Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                                std::uint32_t colour, bool everySegment) {
    if (param < 0 || param >= HistorySummary::kParamCount)
        return {};
    // Must come before Series and Generation are read: a shorter history restarts the former and
    // changes the latter.
    summary_.Sync(history_);
    return cache_.DrawTrace(param, ParamValues{&history_, param}, summary_.Series(param),
                            summary_.Generation(), buffer, window, colour, everySegment);
}

std::optional<double> HistoryTraces::Value(int param, std::int64_t sample) {
    if (param < 0 || param >= HistorySummary::kParamCount || sample < 0 ||
        sample >= static_cast<std::int64_t>(history_.size()))
        return std::nullopt;
    return PlotValue(history_[static_cast<std::size_t>(sample)], param);
}

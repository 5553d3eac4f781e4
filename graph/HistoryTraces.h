#pragma once

#include "graph/ColumnCache.h"
#include "graph/GraphPainter.h"
#include "graph/HistorySummary.h"

// The graphs' values from the document's sample history, drawn with the
// summaries of its parameters; full paints keep their columns for the next.
class HistoryTraces : public GraphTraces {
public:
    // Both must outlive this; the summary is brought up to the history first.
    HistoryTraces(const SampleHistory& history, HistorySummary& summary)
        : history_(history), summary_(summary) {}

    std::int64_t Count() override;
    ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                     std::uint32_t colour, bool everySegment) override;
    std::int64_t Seconds(std::int64_t sample) override;
    QString ValueText(int param, std::int64_t sample) override;
    std::optional<double> Value(int param, std::int64_t sample) override;

private:
    const SampleHistory& history_;
    HistorySummary& summary_;
    ColumnCache cache_{HistorySummary::kParamCount};
};

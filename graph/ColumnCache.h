#pragma once

#include "graph/GraphAxis.h"
#include "graph/SeriesSummary.h"
#include "graph/TraceDraw.h"

#include <cstdint>
#include <vector>

// The pixel columns of the last full paint and, per trace, what each column
// shows. A full paint on the same time axis reads only these, whatever the
// length of the history; new samples redo only the last column and add the
// new ones. Another time axis or start starts it again.
class ColumnCache {
public:
    explicit ColumnCache(int traces) : columns_(static_cast<std::size_t>(traces)) {}

    // Describes samples from .. end - 1 on `time`. `generation` changes when
    // the samples themselves were replaced, which starts the cache again.
    void Prepare(const TimeAxis& time, std::int64_t from, std::int64_t end,
                 std::uint64_t generation);
    const std::vector<ColumnRun>& Runs() const { return runs_; }

    // The columns of trace `trace`, completed from `values` and `summary`.
    template <class Values>
    const std::vector<ColumnValues>& Columns(int trace, const Values& values,
                                             const SeriesSummary& summary) {
        std::vector<ColumnValues>& columns = columns_[static_cast<std::size_t>(trace)];
        trace_draw::SummariseColumns(runs_, values, summary, columns);
        return columns;
    }

    // Draws trace `trace` as `window` asks: every segment with `everySegment`,
    // a strip of new samples by columns, a full paint from the kept columns.
    // `generation` as for Prepare.
    template <class Values>
    ColumnStrip DrawTrace(int trace, const Values& values, const SeriesSummary& summary,
                          std::uint64_t generation, const PixelBuffer& buffer,
                          const TraceWindow& window, std::uint32_t colour, bool everySegment) {
        if (everySegment)
            return trace_draw::EverySegment(buffer, values, window, colour);
        if (!window.full)
            return trace_draw::ByColumns(buffer, values, summary, window, colour);
        if (window.end - window.from < 2)
            return {};
        Prepare(window.time, window.from, window.end, generation);
        return trace_draw::DrawColumns(buffer, runs_, Columns(trace, values, summary), window.value,
                                       colour);
    }

private:
    bool Continues(const TimeAxis& time, std::int64_t from, std::int64_t end,
                   std::uint64_t generation) const;

    bool valid_ = false;
    TimeAxis time_;
    std::int64_t from_ = 0;
    std::int64_t end_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<ColumnRun> runs_;
    std::vector<std::vector<ColumnValues>> columns_;
};

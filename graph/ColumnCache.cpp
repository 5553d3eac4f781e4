/*
 * Keeps the pixel columns of the previous paint while samples are only appended, and computes them
 * anew when the axis, start, end or generation no longer fits.
 */
#include "graph/ColumnCache.h"

#include <algorithm>

bool ColumnCache::Continues(const TimeAxis& time, std::int64_t from, std::int64_t end,
                            std::uint64_t generation) const {
    // An end that moved back fails as well, because the kept columns would cover samples past it.
    return valid_ && generation == generation_ && from == from_ && end >= end_ &&
           time.start == time_.start && time.end == time_.end && time.scaleX == time_.scaleX &&
           runs_.size() >= 2;
}

void ColumnCache::Prepare(const TimeAxis& time, std::int64_t from, std::int64_t end,
                          std::uint64_t generation) {
    if (Continues(time, from, end, generation)) {
        if (end == end_)
            return;
        // The last column may take more samples; it and the new ones are redone.
        const std::size_t last = runs_.size() - 2;
        const std::int64_t lastFirst = runs_[last].first;
        // Drops the last column together with the entry behind it; ColumnRuns then starts again at
        // that column's first sample.
        runs_.resize(last);
        const std::vector<ColumnRun> more = trace_draw::ColumnRuns(time, lastFirst, end);
        runs_.insert(runs_.end(), more.begin(), more.end());
        // A trace with fewer columns than `last` keeps its size, since growing it would add
        // entries that no samples were summarised into.
        for (std::vector<ColumnValues>& columns : columns_)
            columns.resize(std::min(columns.size(), last));
    } else {
        runs_ = trace_draw::ColumnRuns(time, from, end);
        for (std::vector<ColumnValues>& columns : columns_)
            columns.clear();
    }
    valid_ = true;
    time_ = time;
    from_ = from;
    end_ = end;
    generation_ = generation;
}

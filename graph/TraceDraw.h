#pragma once

#include "graph/GraphAxis.h"
#include "graph/PixelRaster.h"
#include "graph/SeriesSummary.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The samples of one pixel column: from `first` to the next run's first - 1.
struct ColumnRun {
    int x;
    std::int64_t first;
};

// The part of one trace that a paint draws: samples from .. end - 1 as a
// polyline, placed by the time and value axes.
struct TraceWindow {
    TimeAxis time;
    ValueAxis value;
    std::int64_t from = 0;
    std::int64_t end = 0;
    // A full paint: from is the first visible sample.
    bool full = false;
};

// What a pixel column of one trace shows: its first and last sample's value
// and the lowest and highest value of all its samples.
struct ColumnValues {
    double first;
    double last;
    double min;
    double max;
};

// How a trace is drawn: every pixel column, or a dashed line (of each eight
// columns five drawn, three left out) that sets the pixels a solid one would
// in the columns of its dashes.
enum class TracePen { Solid, Dashed };

namespace trace_draw {

// The pixel columns of samples from .. end - 1, ending with {0, end}, in
// `runs` (emptied first, its room kept).
inline void ColumnRuns(const TimeAxis& time, std::int64_t from, std::int64_t end,
                       std::vector<ColumnRun>& runs) {
    runs.clear();
    // Samples that begin and end in one column (a paint of the newest ones)
    // need no search for where the next column starts.
    if (from < end && time.X(from) == time.X(end - 1)) {
        runs.push_back({time.X(from), from});
    } else {
        for (std::int64_t t = from; t < end; t = std::min(time.NextColumnStart(t), end))
            runs.push_back({time.X(t), t});
    }
    runs.push_back({0, end});
}

inline std::vector<ColumnRun> ColumnRuns(const TimeAxis& time, std::int64_t from,
                                         std::int64_t end) {
    std::vector<ColumnRun> runs;
    ColumnRuns(time, from, end, runs);
    return runs;
}

// Whether `pen` draws pixel column x.
inline bool Inks(TracePen pen, int x) {
    return pen == TracePen::Solid || (x & 7) < 5;
}

// pixel_raster::DrawSegment in the columns `pen` draws.
void Segment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, std::uint32_t colour,
             TracePen pen);

// Every segment of the polyline, one after the other. `values(t)` is the
// plotted value of sample t. The plain way, kept as the measure of the other.
template <class Values>
ColumnStrip EverySegment(const PixelBuffer& buffer, const Values& values, const TraceWindow& w,
                         std::uint32_t colour) {
    ColumnStrip strip;
    if (w.end - w.from < 2)
        return strip;
    int px = w.time.X(w.from);
    int py = w.value.Y(values(w.from));
    strip.Add(px);
    for (std::int64_t t = w.from + 1; t < w.end; ++t) {
        const int x = w.time.X(t);
        const int y = w.value.Y(values(t));
        pixel_raster::DrawSegment(buffer, px, py, x, y, colour);
        px = x;
        py = y;
    }
    strip.Add(px);
    return strip;
}

// The values of the columns runs[values.size()] .. runs[runs.size() - 2],
// appended to `out`; the lowest and highest from `summary`, without reading
// the samples inside a column.
template <class Values>
void SummariseColumns(const std::vector<ColumnRun>& runs, const Values& values,
                      const SeriesSummary& summary, std::vector<ColumnValues>& out) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t c = out.size(); c + 1 < runs.size(); ++c) {
        // Where many samples share a column, each column's first samples lie
        // far from the previous column's: ask for them early.
        if (c + kAhead < runs.size()) {
            if constexpr (requires { values.Prefetch(std::int64_t{0}); })
                values.Prefetch(runs[c + kAhead].first);
            summary.Prefetch(runs[c + kAhead].first);
        }
        const std::int64_t t = runs[c].first;
        const std::int64_t next = runs[c + 1].first;
        const double first = values(t);
        if (next - t == 1) {
            out.push_back({first, first, first, first});
            continue;
        }
        const SeriesSummary::MinMax m = summary.Range(t, next, values);
        out.push_back({first, values(next - 1), m.min, m.max});
    }
}

// The trace from its columns: all segments inside a column together cover the
// rows between its lowest and highest value; the segment from a column's last
// sample to the next column's first is drawn as EverySegment draws it. So the
// pixels are EverySegment's, at a cost that does not depend on the number of
// samples in a column. A dashed pen keeps to the columns of its dashes.
ColumnStrip DrawColumns(const PixelBuffer& buffer, const std::vector<ColumnRun>& runs,
                        const std::vector<ColumnValues>& columns, const ValueAxis& value,
                        std::uint32_t colour, TracePen pen = TracePen::Solid);

// SummariseColumns, then DrawColumns.
template <class Values>
ColumnStrip ByColumns(const PixelBuffer& buffer, const Values& values, const SeriesSummary& summary,
                      const TraceWindow& w, std::uint32_t colour) {
    if (w.end - w.from < 2)
        return {};
    const std::vector<ColumnRun> runs = ColumnRuns(w.time, w.from, w.end);
    std::vector<ColumnValues> columns;
    columns.reserve(runs.size());
    SummariseColumns(runs, values, summary, columns);
    return DrawColumns(buffer, runs, columns, w.value, colour);
}

}  // namespace trace_draw

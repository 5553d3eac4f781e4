#pragma once

#include "monitor/GraphAxis.h"
#include "monitor/PixelRaster.h"
#include "monitor/SeriesSummary.h"

#include <algorithm>
#include <cstdint>

// The part of one trace that a paint draws: samples from .. end - 1 as a
// polyline, placed by the time and value axes.
struct TraceWindow {
    TimeAxis time;
    ValueAxis value;
    std::int64_t from = 0;
    std::int64_t end = 0;
};

namespace trace_draw {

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

// The same pixels from one pass over the pixel columns: all segments inside a
// column together cover the rows between the lowest and the highest value of
// the column's samples, which `summary` gives without reading them; the
// segment from a column's last sample to the next column's first is drawn as
// EverySegment draws it. Costs the same for any number of samples per column.
template <class Values>
ColumnStrip ByColumns(const PixelBuffer& buffer, const Values& values, const SeriesSummary& summary,
                      const TraceWindow& w, std::uint32_t colour) {
    ColumnStrip strip;
    if (w.end - w.from < 2)
        return strip;
    bool first = true;
    int px = 0;
    int py = 0;
    for (std::int64_t t = w.from; t < w.end;) {
        const int x = w.time.X(t);
        const std::int64_t next = std::min(w.time.NextColumnStart(t), w.end);
        const int yFirst = w.value.Y(values(t));
        int yLast = yFirst;
        if (next - t > 1) {
            yLast = w.value.Y(values(next - 1));
            const SeriesSummary::MinMax m = summary.Range(t, next, values);
            pixel_raster::FillSpan(buffer, x, w.value.Y(m.min), w.value.Y(m.max), colour);
        }
        if (!first)
            pixel_raster::DrawSegment(buffer, px, py, x, yFirst, colour);
        first = false;
        strip.Add(x);
        px = x;
        py = yLast;
        t = next;
    }
    return strip;
}

}  // namespace trace_draw

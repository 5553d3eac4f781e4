/*
 * Draws a trace from its column summaries, solid or dashed. DrawColumns fills each column's rows
 * and joins neighbouring columns through Segment, which draws directly or passes a sloping dashed
 * line to DashedSegment. The pen's pattern is tied to the buffer's column numbers, so dashes do
 * not depend on where a segment starts.
 */
#include "graph/TraceDraw.h"

#include <algorithm>

namespace trace_draw {

namespace {

// The dashes between columns x0 and x1, clipped to the buffer, each drawn as
// the same line into the dash's columns alone: the rows of a column depend
// only on its distance from the line's start.
void DashedSegment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1,
                   std::uint32_t colour) {
    const int hi = std::min(x1, buffer.width - 1);
    for (int a = std::max(x0, 0); a <= hi;) {
        if (!Inks(TracePen::Dashed, a)) {
            ++a;
            continue;
        }
        int b = a;
        while (b < hi && Inks(TracePen::Dashed, b + 1))
            ++b;
        // A view of the same pixels, a dash wide, with x moved by a to match. Passing the full end
        // points keeps the slope: from column 3 to 10, the dashes are 3..4 and 8..10.
        const PixelBuffer dash{&buffer.At(a, 0), b - a + 1, buffer.height, buffer.stride};
        pixel_raster::DrawSegment(dash, x0 - a, y0, x1 - a, y1, colour);
        a = b + 1;
    }
}

}  // namespace

void Segment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, std::uint32_t colour,
             TracePen pen) {
    if (pen == TracePen::Solid || x0 == x1) {
        if (Inks(pen, x0))
            pixel_raster::DrawSegment(buffer, x0, y0, x1, y1, colour);
        return;
    }
    DashedSegment(buffer, x0, y0, x1, y1, colour);
}

ColumnStrip DrawColumns(const PixelBuffer& buffer, const std::vector<ColumnRun>& runs,
                        const std::vector<ColumnValues>& columns, const ValueAxis& value,
                        std::uint32_t colour, TracePen pen) {
    ColumnStrip strip;
    // The closing run holds only the end, so this difference is the sample count; a single sample
    // draws nothing.
    if (runs.size() < 2 || runs.back().first - runs.front().first < 2 || buffer.width <= 0)
        return strip;
    int px = 0;
    int py = 0;
    for (std::size_t c = 0; c + 1 < runs.size() && c < columns.size(); ++c) {
        const int x = runs[c].x;
        const ColumnValues& v = columns[c];
        const int yFirst = value.Y(v.first);
        if (runs[c + 1].first - runs[c].first > 1 && Inks(pen, x))
            pixel_raster::FillSpan(buffer, x, value.Y(v.min), value.Y(v.max), colour);
        if (c > 0)
            Segment(buffer, px, py, x, yFirst, colour, pen);
        // Moved on even where the pen leaves the column out, since the next segment starts from
        // this column's last value.
        px = x;
        py = value.Y(v.last);
    }
    strip.Add(runs.front().x);
    strip.Add(px);
    return strip;
}

}  // namespace trace_draw

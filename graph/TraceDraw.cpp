#include "graph/TraceDraw.h"

namespace trace_draw {

ColumnStrip DrawColumns(const PixelBuffer& buffer, const std::vector<ColumnRun>& runs,
                        const std::vector<ColumnValues>& columns, const ValueAxis& value,
                        std::uint32_t colour) {
    ColumnStrip strip;
    if (runs.size() < 2 || runs.back().first - runs.front().first < 2)
        return strip;
    int px = 0;
    int py = 0;
    for (std::size_t c = 0; c + 1 < runs.size() && c < columns.size(); ++c) {
        const int x = runs[c].x;
        const ColumnValues& v = columns[c];
        const int yFirst = value.Y(v.first);
        if (runs[c + 1].first - runs[c].first > 1)
            pixel_raster::FillSpan(buffer, x, value.Y(v.min), value.Y(v.max), colour);
        if (c > 0)
            pixel_raster::DrawSegment(buffer, px, py, x, yFirst, colour);
        px = x;
        py = value.Y(v.last);
    }
    strip.Add(runs.front().x);
    strip.Add(px);
    return strip;
}

}  // namespace trace_draw

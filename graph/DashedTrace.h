#pragma once

#include "graph/PixelRaster.h"
#include "graph/TraceDraw.h"

#include <vector>

// A trace drawn with a dashed pen: the pixels trace_draw would set, in the
// columns of the dashes only (five columns drawn, three left out).
namespace dashed_trace {

inline bool DashOn(int x) {
    return (x & 7) < 5;
}

// pixel_raster::DrawSegment in the columns of the dashes.
void Segment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, std::uint32_t colour);

// trace_draw::DrawColumns in the columns of the dashes.
ColumnStrip Columns(const PixelBuffer& buffer, const std::vector<ColumnRun>& runs,
                    const std::vector<ColumnValues>& columns, const ValueAxis& value,
                    std::uint32_t colour);

}  // namespace dashed_trace

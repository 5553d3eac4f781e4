#pragma once

#include <cstdint>

// A 32-bit pixel image that the graph's lines are written into directly: one
// rule for every line, so that drawing a trace segment by segment and drawing
// it from its column summary set exactly the same pixels.
struct PixelBuffer {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next

    // Pixel (x, y); the caller keeps it inside.
    std::uint32_t& At(int x, int y) const {
        return bits[static_cast<std::int64_t>(y) * stride + x];
    }
};

// The columns a drawing touched, for updating only that strip of the view.
struct ColumnStrip {
    int left = 0;
    int right = -1;  // inclusive; right < left when nothing was touched

    bool Empty() const { return right < left; }
    void Add(int x);
};

namespace pixel_raster {

// Rows y0..y1 (either order, both included) of column x, clipped to the buffer.
void FillSpan(const PixelBuffer& buffer, int x, int y0, int y1, std::uint32_t colour);
// Columns x0..x1 (both included) of row y, clipped to the buffer.
void FillRow(const PixelBuffer& buffer, int y, int x0, int x1, std::uint32_t colour);

// The line from (x0, y0) to (x1, y1), both ends included; x0 <= x1. A vertical
// line is FillSpan. Otherwise each column x of the line gets the rows whose
// centres the ideal line crosses between x - 1/2 and x + 1/2 (the row nearest
// the line where it crosses none), so a steep line has one pixel per row and a
// flat one one pixel per column. Rows and columns outside the buffer are
// skipped without being visited.
void DrawSegment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, std::uint32_t colour);

}  // namespace pixel_raster

/*
 * Writes vertical spans, rows and line segments straight into a pixel buffer. DrawSegment works
 * out which rows each column of a line covers and hands them to FillSpan, which does the clipping
 * in height.
 */
#include "graph/PixelRaster.h"

#include <algorithm>
#include <cstdint>

void ColumnStrip::Add(int x) {
    if (Empty()) {
        left = right = x;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
}

namespace pixel_raster {

namespace {

// ceil(a / b) for a >= 0, b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Division rounds towards zero, so a negative quotient with a remainder is one too high.
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The rows of column i (0..dx) of a rising line from (0, 0) to (dx, dy), dy >= 0.
void RisingRows(std::int64_t i, std::int64_t dx, std::int64_t dy, std::int64_t& first,
                std::int64_t& last) {
    // The line is cut at half columns. With dx 2 and dy 5 the columns get rows 0..1, 2..3 and
    // 4..5: none is shared and none skipped.
    first = i == 0 ? 0 : CeilDiv(dy * (2 * i - 1), 2 * dx);
    last = i == dx ? dy : CeilDiv(dy * (2 * i + 1), 2 * dx) - 1;
    // A flat line may cross no row centre in a column, which then gets the nearest row. With dx 4
    // and dy 1, column 1 gives 1..0 and falls back to row 0, column 2 to row 1.
    if (last < first)
        first = last = FloorDiv(2 * dy * i + dx, 2 * dx);
}

}  // namespace

void FillSpan(const PixelBuffer& buffer, int x, int y0, int y1, std::uint32_t colour) {
    if (x < 0 || x >= buffer.width)
        return;
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), buffer.height - 1);
    // Clipping a span that lies wholly above or below the buffer leaves its ends crossed.
    if (bottom < top)
        return;
    std::uint32_t* p = &buffer.bits[static_cast<std::int64_t>(top) * buffer.stride + x];
    for (int y = top; y <= bottom; ++y, p += buffer.stride)
        *p = colour;
}

void FillRow(const PixelBuffer& buffer, int y, int x0, int x1, std::uint32_t colour) {
    if (y < 0 || y >= buffer.height)
        return;
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), buffer.width - 1);
    if (right < left)
        return;
    std::uint32_t* row = &buffer.bits[static_cast<std::int64_t>(y) * buffer.stride];
    std::fill(row + left, row + right + 1, colour);
}

void DrawSegment(const PixelBuffer& buffer, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    if (x0 == x1) {
        FillSpan(buffer, x0, y0, y1, colour);
        return;
    }
    const std::int64_t dx = std::int64_t{x1} - x0;
    const bool rising = y1 >= y0;
    const std::int64_t dy = rising ? std::int64_t{y1} - y0 : std::int64_t{y0} - y1;
    const int from = std::max(x0, 0);
    const int to = std::min(x1, buffer.width - 1);
    for (int x = from; x <= to; ++x) {
        std::int64_t first = 0;
        std::int64_t last = 0;
        RisingRows(x - x0, dx, dy, first, last);
        // A falling line uses the rows of its rising mirror image, taken upwards from y0; FillSpan
        // accepts the ends in either order.
        const std::int64_t a = rising ? y0 + first : y0 - first;
        const std::int64_t b = rising ? y0 + last : y0 - last;
        // Both rows lie between y0 and y1, so they fit an int again.
        FillSpan(buffer, x, static_cast<int>(a), static_cast<int>(b), colour);
    }
}

}  // namespace pixel_raster

/*
 * Computes new scroll bar states from old ones, for steps, zooming and following a growing
 * history. Each function takes the state, works on the position and page in wider arithmetic where
 * sums could overflow, and returns the result without touching any shared state.
 */
#include "graph/GraphScroll.h"

#include "graph/GraphAxis.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace graph_scroll {

namespace {

constexpr int kMinZoomPage = 10;

// The clamp comes before the cast because converting an out-of-range double to int is undefined;
// NaN would pass through the clamp, so it is handled first.
int TruncToInt(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double{INT_MIN}, double{INT_MAX}));
}

}  // namespace

ScrollState Scroll(ScrollState bar, ScrollCode code, int lineStep, int thumb) {
    std::int64_t pos = bar.nPos;
    switch (code) {
        case ScrollCode::LineBack:
            pos -= lineStep;
            break;
        case ScrollCode::LineForward:
            pos += lineStep;
            break;
        case ScrollCode::PageBack:
            pos -= bar.nPage;
            break;
        case ScrollCode::PageForward:
            pos += bar.nPage;
            break;
        case ScrollCode::Thumb:
            pos = thumb;
            break;
        case ScrollCode::Other:
            break;
    }
    // The upper limit is applied before the lower one: with nMax 100 and page 30 a position of 90
    // becomes 70, while a page of 130 gives -30, which the next line lifts to 0.
    pos = std::min<std::int64_t>(pos, std::int64_t{bar.nMax} - bar.nPage);
    pos = std::max<std::int64_t>(pos, 0);
    bar.nPos = ClampToInt(pos);
    return bar;
}

int TimeLineStep(const ScrollState& bar, int lineDiv) {
    const auto page = static_cast<std::uint32_t>(bar.nPage);
    const auto div = static_cast<std::uint32_t>(std::max(lineDiv, 1));
    return ClampToInt(page / div);
}

int ValueLineStep(const ScrollState& bar, int lineDiv) {
    return std::max(TimeLineStep(bar, lineDiv), 1);
}

std::optional<ScrollState> ZoomIn(ScrollState bar) {
    if (bar.nPage < kMinZoomPage)
        return std::nullopt;
    // Position 100 with page 40 becomes position 110 with page 20, and the centre stays at 120.
    const int p = bar.nPage / 2;
    bar.nPos = std::max(ClampToInt(std::int64_t{bar.nPos} + p - p / 2), 0);
    bar.nPage = p;
    return bar;
}

ScrollState ZoomOut(ScrollState bar) {
    const std::int64_t range = std::int64_t{bar.nMax} - bar.nMin;
    std::int64_t p = 2 * std::int64_t{bar.nPage};
    std::int64_t pos = bar.nPos;
    if (p > range) {
        p = range;
        pos = 0;
    } else {
        pos = pos + bar.nPage / 2 - p / 2;
    }
    // Growing about the centre can run past the end: nMax 100, position 50 and page 40 give page
    // 80 at 30, which is moved back to 20.
    if (pos + p > bar.nMax)
        pos = bar.nMax - p;
    if (pos < 0)
        pos = 0;
    bar.nPos = ClampToInt(pos);
    bar.nPage = ClampToInt(p);
    return bar;
}

ScrollState WholeRange(ScrollState bar) {
    bar.nPos = 0;
    bar.nPage = bar.nMax;
    return bar;
}

ScrollState AsShownByBar(ScrollState bar) {
    // This limit is one higher than that of Scroll: nMax 100 and page 30 allow 71. The max with
    // nMin keeps the clamp's bounds in order for an oversized page.
    const std::int64_t top =
        std::max<std::int64_t>(std::int64_t{bar.nMax} - std::max(bar.nPage, 0) + 1, bar.nMin);
    bar.nPos = ClampToInt(std::clamp<std::int64_t>(bar.nPos, bar.nMin, top));
    return bar;
}

std::optional<ScrollState> AutoScaleX(const ScrollState& bar, std::int64_t n, int minTime,
                                      int maxTime, bool keepWidth) {
    const TimeAxis axis = TimeAxis::Of(minTime, maxTime, bar, 1);
    if (axis.end > n)
        return std::nullopt;
    // Bar units per sample, which turns sample numbers into bar positions below.
    const double l = static_cast<double>(axis.range) / static_cast<double>(axis.span);
    ScrollState next = bar;
    if (keepWidth) {
        const auto page = static_cast<std::uint32_t>(bar.nPage);
        // With 2 units per sample, page 200 and n 400, a quarter page is 25 samples, so the window
        // ends at 425 and starts at 850 - 200 = 650.
        std::int64_t e = n + static_cast<std::int64_t>(std::trunc(page / l / 4));
        e = std::min<std::int64_t>(e, maxTime);
        const std::int64_t pos = std::int64_t{TruncToInt(l * static_cast<double>(e))} - bar.nPage;
        next.nPos = ClampToInt(std::max<std::int64_t>(pos, 0));
    } else {
        // For n 400 the window ends at sample 500, unless maxTime is smaller.
        std::int64_t e = n + n / 4;
        e = std::min<std::int64_t>(e, maxTime);
        next.nPage = TruncToInt(l * static_cast<double>(e));
        next.nPos = 0;
    }
    return next;
}

}  // namespace graph_scroll

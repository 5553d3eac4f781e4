#pragma once

#include "graphview/ScrollState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// Where rows and columns far outside the view are kept, so that nothing
// overflows and a line to them still leaves the view at the right slope.
inline constexpr int kFarPixel = 1 << 24;

// A pixel coordinate: truncated toward zero, kept within +-kFarPixel; a NaN
// counts as far below or right of the view.
inline int ToPixel(double coordinate) {
    if (std::isnan(coordinate))
        return kFarPixel;
    return static_cast<int>(
        std::clamp(std::trunc(coordinate), double{-kFarPixel}, double{kFarPixel}));
}

// `value` kept within int.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The graph view's time axis: which sample indices the horizontal scroll state
// shows across the view's width. Computed in 64-bit arithmetic, so that any
// "iMaxTime" and any scroll state give a defined axis.
struct TimeAxis {
    std::int64_t span = 1;   // iMaxTime - iMinTime, at least 1
    std::int64_t range = 1;  // nMax - nMin of the bar, at least 1
    std::int64_t start = 0;  // first visible sample index
    std::int64_t end = 0;    // one past the last visible sample index
    double scaleX = 1.0;     // pixels per sample

    // `minTime`, `maxTime`: the document's axis ends; `bar`: the horizontal
    // state; `width`: the view's width in pixels.
    static TimeAxis Of(int minTime, int maxTime, const ScrollState& bar, int width);

    // The visible time span of the grid: span * nPage / range.
    std::int64_t VisibleSpan(const ScrollState& bar) const;

    // The column of sample `t`: trunc((t - start) * scaleX), kept within int.
    int X(std::int64_t t) const { return ToPixel(static_cast<double>(t - start) * scaleX); }
    // The first sample after `t` whose column is past the column of `t`.
    std::int64_t NextColumnStart(std::int64_t t) const;
};

// The value axis of one graph: the part of its range dGraphMin..dGraphMax that
// the vertical scroll state shows across the view's height, top = hi.
struct ValueAxis {
    double lo = 0.0;
    double hi = 1.0;
    double k = 1.0;  // pixels per unit
    int height = 0;

    static ValueAxis Of(double graphMin, double graphMax, const ScrollState& bar, int height);

    // The row of value `v`: trunc(height - (v - lo) * k), kept far outside the
    // view for values far outside the range (and for a NaN).
    int Y(double v) const { return ToPixel(height - (v - lo) * k); }
};

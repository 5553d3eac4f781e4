#pragma once

#include <QRect>

#include <cmath>

// The form keeps the arrangement of its dialog template: positions and sizes
// are given in dialog units and mapped to pixels with the base units of an
// 8 pt dialog font at 96 dpi (6 × 13 pixels per 4 × 8 units), which makes the
// whole form 198 pixels wide, so that it fits its 210-pixel column.
struct DialogUnits {
    static constexpr double kXPixels = 6.0 / 4.0;
    static constexpr double kYPixels = 13.0 / 8.0;

    static int X(double units) { return static_cast<int>(std::lround(units * kXPixels)); }
    static int Y(double units) { return static_cast<int>(std::lround(units * kYPixels)); }
    static QRect Rect(double x, double y, double width, double height) {
        const int left = X(x);
        const int top = Y(y);
        return QRect(left, top, X(x + width) - left, Y(y + height) - top);
    }
};

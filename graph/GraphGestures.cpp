#include "graph/GraphGestures.h"

#include "graph/GraphScroll.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace graph_gestures {

namespace {

// The history shown whole takes at least this many samples across the view.
constexpr std::int64_t kFewestWholeSamples = 100;
constexpr double kFarSample = 4.0e18;

double Fraction(int pixel, int length) {
    if (length <= 0)
        return 0.5;
    return std::clamp(static_cast<double>(pixel) / length, 0.0, 1.0);
}

std::optional<ScrollState> ZoomStep(const ScrollState& bar, Zoom zoom) {
    return zoom == Zoom::In ? graph_scroll::ZoomIn(bar) : graph_scroll::ZoomOut(bar);
}

// The position for the zoomed page `zoomed` that keeps the pointer's point in
// place: the positions next to the exact one, within 0 .. nMax - nPage, and of
// these the one whose `error` (pixels off the pointer) is least.
template <typename Error>
ScrollState KeepPointAt(const ScrollState& bar, ScrollState zoomed, double fraction, Error error) {
    const double page = static_cast<std::uint32_t>(zoomed.nPage);
    const double exact = bar.nPos + fraction * (static_cast<std::uint32_t>(bar.nPage) - page);
    const std::int64_t highest =
        std::max<std::int64_t>(std::int64_t{zoomed.nMax} - zoomed.nPage, 0);
    const auto near = static_cast<std::int64_t>(
        std::clamp(std::floor(exact), -1.0, static_cast<double>(highest) + 1.0));
    double best = INFINITY;
    for (std::int64_t c = near - 1; c <= near + 2; ++c) {
        ScrollState candidate = zoomed;
        candidate.nPos = ClampToInt(std::clamp<std::int64_t>(c, 0, highest));
        const double off = error(candidate);
        if (off < best) {
            best = off;
            zoomed.nPos = candidate.nPos;
        }
    }
    return zoomed;
}

}  // namespace

std::optional<ScrollState> ZoomTimeAt(const ScrollState& bar, Zoom zoom, int x, int width,
                                      int minTime, int maxTime) {
    const std::optional<ScrollState> zoomed = ZoomStep(bar, zoom);
    if (!zoomed)
        return std::nullopt;
    const TimeAxis before = TimeAxis::Of(minTime, maxTime, bar, width);
    // A pointer outside the view counts as at its edge.
    const double fraction = Fraction(x, width);
    const double column = fraction * width;
    // The time under the pointer, in samples, between the columns' samples.
    const double pointed = static_cast<double>(before.start) + column / before.scaleX;
    return KeepPointAt(bar, *zoomed, fraction, [&](const ScrollState& candidate) {
        const TimeAxis after = TimeAxis::Of(minTime, maxTime, candidate, width);
        return std::abs((pointed - static_cast<double>(after.start)) * after.scaleX - column);
    });
}

std::optional<ScrollState> ZoomValueAt(const ScrollState& bar, Zoom zoom, int y, int height) {
    const std::optional<ScrollState> zoomed = ZoomStep(bar, zoom);
    if (!zoomed)
        return std::nullopt;
    // The value axis is linear in the bar's units: the pointer's row lies at
    // nPos + y / height * nPage of them.
    const double fraction = Fraction(y, height);
    const double pointed = bar.nPos + fraction * static_cast<std::uint32_t>(bar.nPage);
    const double rows = std::max(height, 1);
    const double row = fraction * rows;
    return KeepPointAt(bar, *zoomed, fraction, [&](const ScrollState& candidate) {
        const double page = std::max<double>(static_cast<std::uint32_t>(candidate.nPage), 1.0);
        return std::abs((pointed - candidate.nPos) / page * rows - row);
    });
}

ScrollState Pan(const ScrollState& pressed, int pixels, int length) {
    const double page = static_cast<std::uint32_t>(pressed.nPage);
    const double units = static_cast<double>(pixels) * page / std::max(length, 1);
    const double pos =
        std::clamp(std::round(pressed.nPos - units), double{INT_MIN}, double{INT_MAX});
    return graph_scroll::Scroll(pressed, ScrollCode::Thumb, 0, static_cast<int>(pos));
}

ScrollState WholeHistory(const ScrollState& bar, std::int64_t n, int minTime, int maxTime) {
    const TimeAxis axis = TimeAxis::Of(minTime, maxTime, bar, 1);
    const std::int64_t samples = std::max(n + n / 4, kFewestWholeSamples);
    const std::int64_t e = std::min(samples, axis.span);
    // The smallest page whose window reaches sample e.
    const auto page = static_cast<std::int64_t>(
        (static_cast<__int128>(e) * axis.range + axis.span - 1) / axis.span);
    ScrollState whole = bar;
    whole.nPos = 0;
    whole.nPage = ClampToInt(std::clamp<std::int64_t>(page, 1, axis.range));
    return whole;
}

std::optional<std::int64_t> SampleAtColumn(const TimeAxis& axis, int x, int width, std::int64_t n) {
    if (n <= 0)
        return std::nullopt;
    const double offset = std::clamp(std::round(x / axis.scaleX), -kFarSample, kFarSample);
    std::int64_t t =
        std::clamp<std::int64_t>(axis.start + static_cast<std::int64_t>(offset), 0, n - 1);
    // Near the right edge the nearest sample may lie just after it.
    if (axis.X(t) >= width && t > 0)
        --t;
    const int column = axis.X(t);
    if (column < 0 || column >= width)
        return std::nullopt;
    return t;
}

double ShiftedReference(double pressed, int pixels, const TimeAxis& axis, int period) {
    if (!(axis.scaleX > 0))
        return pressed;
    const double samples = std::round(pixels / axis.scaleX);
    return pressed + samples * std::max(period, 1);
}

}  // namespace graph_gestures

/*
 * Turns scroll bar states into the axes that map samples to columns and values to rows. The time
 * axis is computed in integers and the value axis in doubles, both with a bar range of at least 1
 * so that the division by it stays defined. NextColumnStart inverts the column mapping of a
 * finished time axis.
 */
#include "graph/GraphAxis.h"

#include <algorithm>
#include <cmath>

namespace {

using Wide = __int128;

constexpr std::int64_t kFarIndex = std::int64_t{1} << 62;

std::int64_t Narrow(Wide value) {
    return static_cast<std::int64_t>(std::clamp<Wide>(value, -kFarIndex, kFarIndex));
}

}  // namespace

TimeAxis TimeAxis::Of(int minTime, int maxTime, const ScrollState& bar, int width) {
    TimeAxis a;
    // A zero or negative axis length would divide by zero or run backwards.
    a.span = std::max<std::int64_t>(std::int64_t{maxTime} - minTime, 1);
    a.range = std::max<std::int64_t>(std::int64_t{bar.nMax} - bar.nMin, 1);
    // Span and page can each come near 2^32, so their product needs more than 64 bits. With times
    // 0..1000, a bar of 0..100, nPos 20 and nPage 50, start is 200 and end 700.
    a.start = Narrow(Wide{minTime} + Wide{a.span} * bar.nPos / a.range);
    // The page is unsigned, like the bar's own.
    const Wide page = static_cast<std::uint32_t>(bar.nPage);
    a.end = Narrow(Wide{a.start} + Wide{a.span} * page / a.range);
    const double w = width;
    a.scaleX = a.end > a.start ? w / static_cast<double>(a.end - a.start) : 1.0 / w;
    return a;
}

std::int64_t TimeAxis::VisibleSpan(const ScrollState& bar) const {
    const Wide page = static_cast<std::uint32_t>(bar.nPage);
    return Narrow(Wide{span} * page / range);
}

std::int64_t TimeAxis::NextColumnStart(std::int64_t t) const {
    const int x = X(t);
    // X clamps at kFarPixel, so there is no later column to search for.
    if (x >= kFarPixel)
        return kFarIndex;
    // A first guess from the inverse, corrected against the column rule itself.
    const double guess = std::ceil(static_cast<double>(x + 1) / scaleX);
    std::int64_t next = t + 1;
    if (std::isfinite(guess) && guess < static_cast<double>(kFarIndex))
        next = std::max(next, start + static_cast<std::int64_t>(guess));
    // Left of start, truncation toward zero makes the guess late: with start 0, scaleX 0.3 and t
    // -10 it is -6, and this walks back to -9.
    while (next - 1 > t && X(next - 1) > x)
        --next;
    while (X(next) <= x && next < kFarIndex)
        ++next;
    return next;
}

ValueAxis ValueAxis::Of(double graphMin, double graphMax, const ScrollState& bar, int height) {
    ValueAxis a;
    a.height = height;
    const double span = graphMax - graphMin;
    const double barMax = bar.nMax;
    const double range = std::max(barMax - bar.nMin, 1.0);
    // The bar counts from the top, so lo falls as nPos grows: values 0..100, a bar of 0..100, nPos
    // 10 and nPage 20 give lo 70 and hi 90.
    a.lo = graphMin + (barMax - bar.nPos - bar.nPage) * span / range;
    a.hi = a.lo + static_cast<double>(static_cast<std::uint32_t>(bar.nPage)) * span / range;
    a.k = a.hi - a.lo > 0.001 ? height / (a.hi - a.lo) : 1.0 / height;
    return a;
}

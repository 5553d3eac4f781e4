/*
 * Computes the positions and labels of the grid lines from finished axes, without drawing.
 * TimeLines and ValueLines work alike: they pick a round step for the visible span, widen it
 * tenfold while it would give too many lines, then walk its multiples across the view. Without a
 * step, or with no lines allowed, the result is empty. Time steps are whole samples, while value
 * steps may be fractions.
 */
#include "graph/GraphGrid.h"

#include <algorithm>
#include <cmath>

namespace graph_grid {

namespace {

constexpr std::int64_t kLargestTimeStep = 50000;
constexpr double kLargestValueStep = 1000.0;
// Below this a value span has no label that could tell its lines apart.
constexpr double kSmallestValueSpan = 1e-9;

// The decimal steps 5, 2, 1 times a power of ten, largest first, from
// `first` down.
class DecimalSteps {
public:
    // `mantissa` is 5, 2 or 1.
    DecimalSteps(int mantissa, int exponent) : mantissa_(mantissa), exponent_(exponent) {}

    double Value() const {
        // Division for negative powers, so that 0.1, 0.05, ... are the nearest
        // doubles to the decimal numbers.
        return exponent_ >= 0 ? mantissa_ * std::pow(10.0, exponent_)
                              : mantissa_ / std::pow(10.0, -exponent_);
    }
    // Runs 500, 200, 100, 50 and so on: the exponent drops only after a mantissa of 1.
    void Next() {
        if (mantissa_ == 5) {
            mantissa_ = 2;
        } else if (mantissa_ == 2) {
            mantissa_ = 1;
        } else {
            mantissa_ = 5;
            --exponent_;
        }
    }
    int Exponent() const { return exponent_; }

private:
    int mantissa_;
    int exponent_;
};

// Taken one sample early: with start 200 and scaleX 2, the line for sample 300 stands at column
// 198.
int Column(const TimeAxis& axis, std::int64_t c) {
    return axis.X(c - 1);
}

}  // namespace

std::optional<std::int64_t> TimeStep(std::int64_t s) {
    if (s / kLargestTimeStep > 2)
        return kLargestTimeStep;
    // Integer division, so "> 2" asks for three whole steps in the span: 500 samples hold two
    // steps of 200 but five of 100, giving 100. The search ends after step 1, when the exponent
    // turns negative.
    for (DecimalSteps step(2, 4); step.Exponent() >= 0; step.Next()) {
        const auto d = static_cast<std::int64_t>(step.Value());
        if (s / d > 2)
            return d;
    }
    return std::nullopt;
}

std::optional<double> ValueStep(double d) {
    // Written as a negated comparison so that a NaN is refused too.
    if (!(d > kSmallestValueSpan) || !std::isfinite(d))
        return std::nullopt;
    if (std::trunc(d * 0.001) > 2)
        return kLargestValueStep;
    // Needs no end condition, because the check above leaves a finite positive span that some
    // smaller step fits three times. A span of 2.5 rejects 1 and takes 0.5.
    for (DecimalSteps step(5, 2);; step.Next()) {
        const double candidate = step.Value();
        if (std::trunc(d / candidate) >= 3)
            return candidate;
    }
}

std::vector<TimeLine> TimeLines(const TimeAxis& axis, std::int64_t visibleSpan, int timerPeriod,
                                int maxLines) {
    std::vector<TimeLine> lines;
    std::optional<std::int64_t> found = TimeStep(visibleSpan);
    if (!found || maxLines <= 0)
        return lines;
    std::int64_t step = *found;
    // A span of 1000000 samples starts with step 50000, which is 20 steps; with `maxLines` 10 the
    // step becomes 500000.
    while (visibleSpan / step > maxLines)
        step *= 10;
    const std::int64_t gridEnd = axis.start + visibleSpan;
    // The first multiple of the step at or after start: 250 with step 100 gives 300. The remainder
    // takes the sign of start, so -250 gives -100 here and needs the correction below to reach
    // -200.
    std::int64_t c = axis.start % step == 0 ? axis.start : axis.start - axis.start % step + step;
    if (axis.start < 0 && axis.start % step != 0)
        c -= step;  // the next larger multiple of a negative start
    for (; c < gridEnd; c += step) {
        const long long seconds = static_cast<long long>(c) * timerPeriod;
        lines.push_back({Column(axis, c), QString::number(seconds), c});
    }
    return lines;
}

QString SecondsLabel(double seconds, bool clock) {
    if (!std::isfinite(seconds))
        return QStringLiteral("--");
    // Kept well within 64 bits, whatever a file holds.
    constexpr double kFar = 1e15;
    const auto whole = static_cast<long long>(std::llround(std::clamp(seconds, -kFar, kFar)));
    if (!clock)
        return QString::number(whole);
    // The sign is split off so that the remainders below stay positive: -3725 becomes "-1:02:05".
    // It comes from the rounded value, so -0.4 shows no minus.
    const long long magnitude = whole < 0 ? -whole : whole;
    return QStringLiteral("%1%2:%3:%4")
        .arg(whole < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 3600)
        .arg(static_cast<int>(magnitude / 60 % 60), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(magnitude % 60), 2, 10, QLatin1Char('0'));
}

QString ValueLabel(double v, double step) {
    // The limits are exclusive: step 1 still gets one decimal and step 0.1 gets two.
    const char* format = step > 1.0 ? "%6.0f" : step > 0.1 ? "%6.1f" : "%6.2f";
    return QString::asprintf(format, v);
}

std::vector<ValueLine> ValueLines(const ValueAxis& axis, int maxLines) {
    std::vector<ValueLine> lines;
    const double d = axis.hi - axis.lo;
    std::optional<double> found = ValueStep(d);
    if (!found || maxLines <= 0)
        return lines;
    double step = *found;
    while (d / step > maxLines)
        step *= 10.0;
    const double firstRatio = axis.lo / step;
    // Truncation rounds a negative ratio up, so one is taken off to start at or below lo. A lo of
    // exactly -2 steps therefore starts at -3, one line below the view.
    const double first = std::trunc(firstRatio) - (firstRatio < 0 ? 1.0 : 0.0);
    const double last = std::trunc(axis.hi / step) + 1.0;
    // Counted, so that a range far from zero (where first + 1 == first) still ends.
    const auto count = static_cast<int>(std::min(last - first, maxLines + 3.0));
    for (int i = 0; i < count; ++i) {
        const double v = (first + i) * step;
        // `last` is the first multiple past a positive hi and is itself left out: lo 70, hi 90 and
        // step 5 give 70, 75, 80, 85 and 90.
        if (!(v < last * step))
            break;
        lines.push_back({axis.height - ToPixel((v - axis.lo) * axis.k), ValueLabel(v, step)});
    }
    return lines;
}

}  // namespace graph_grid

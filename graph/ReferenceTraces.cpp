/*
 * Lays a recorded run on the sample axis of another side and leaves drawing and value texts to the
 * run's own traces. Ratio and Offset fix the mapping: the run's sample k lies at k * ratio +
 * offset. SampleAt inverts it for one sample, Draw for a whole window.
 */
#include "graph/ReferenceTraces.h"

#include "graph/LogTraces.h"

#include <cmath>

ReferenceTraces::ReferenceTraces(LogTraces& run, std::vector<int> columns, int period)
    : run_(run), columns_(std::move(columns)), period_(period > 0 ? period : 1) {}

// Samples of the other side per sample of the run: a run at 10 s against a period of 5 s gives 2.
double ReferenceTraces::Ratio() const {
    return static_cast<double>(run_.Run().PeriodSeconds()) / period_;
}

// Rounded to whole samples, so that equal periods keep both sides aligned: a shift of 12 s at 5 s
// gives 2.
double ReferenceTraces::Offset() const {
    return std::round(shift_ / period_);
}

int ReferenceTraces::ColumnOf(int param) const {
    if (param < 0 || param >= static_cast<int>(columns_.size()))
        return -1;
    return columns_[static_cast<std::size_t>(param)];
}

std::int64_t ReferenceTraces::Count() {
    return run_.Count();
}

std::optional<std::int64_t> ReferenceTraces::SampleAt(std::int64_t sample) const {
    const double k = std::round((static_cast<double>(sample) - Offset()) / Ratio());
    // Written negated so that a NaN is turned away too, before the cast.
    if (!(k >= 0) || k >= static_cast<double>(run_.Run().Samples()))
        return std::nullopt;
    return static_cast<std::int64_t>(k);
}

std::optional<double> ReferenceTraces::ValueAt(int param, std::int64_t sample) const {
    const int column = ColumnOf(param);
    const std::optional<std::int64_t> k = SampleAt(sample);
    if (column < 0 || !k)
        return std::nullopt;
    const double v = run_.Run().Value(column, *k);
    if (std::isnan(v))
        return std::nullopt;
    return v;
}

ColumnStrip ReferenceTraces::Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                                  std::uint32_t colour, bool everySegment) {
    const int column = ColumnOf(param);
    if (column < 0)
        return {};
    // The run's own axis: its sample k lies at the other side's k * ratio +
    // offset, so the other side's columns hold the same times.
    const double ratio = Ratio();
    const std::int64_t n = run_.Count();
    TraceWindow w = window;
    const double start = std::floor((static_cast<double>(window.time.start) - Offset()) / ratio);
    const double end = std::ceil((static_cast<double>(window.time.end) - Offset()) / ratio);
    if (!(start < static_cast<double>(n)) || !(end > 0))
        return {};
    w.time.start = static_cast<std::int64_t>(start);
    w.time.end = static_cast<std::int64_t>(end);
    // One run sample spans `ratio` of the other side's: at ratio 2, a scale of 3 becomes 6.
    w.time.scaleX = window.time.scaleX * ratio;
    w.from = std::clamp<std::int64_t>(w.time.start, 0, n);
    w.end = std::clamp<std::int64_t>(w.time.end, 0, n);
    // The caller's from and end are replaced by the whole visible range, so even an incremental
    // paint becomes a full one here.
    w.full = true;
    return run_.Draw(column, buffer, w, colour, everySegment);
}

QString ReferenceTraces::ValueText(int param, std::int64_t sample) {
    const int column = ColumnOf(param);
    const std::optional<std::int64_t> k = SampleAt(sample);
    if (column < 0 || !k)
        return QStringLiteral("--");
    return run_.ValueText(column, *k);
}

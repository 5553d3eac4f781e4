#include "graph/LogTraces.h"

#include "concurrency/OrderedWork.h"
#include "graph/GraphGrid.h"
#include "parameters/ParamValue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kHour = 3600.0;
// The parameter of "Время".
constexpr int kTimeParam = 0;

// Samples a summary takes at a time.
constexpr std::int64_t kStretch = 4096;
// Below this many samples the summaries are built on the calling thread.
constexpr std::int64_t kParallelFrom = 1 << 18;

void Summarize(const LogRun& run, int column, SeriesSummary& summary) {
    std::vector<double> values(static_cast<std::size_t>(kStretch));
    for (std::int64_t t = 0; t < run.Samples(); t += kStretch) {
        const std::int64_t n = std::min(kStretch, run.Samples() - t);
        run.CopyValues(column, t, n, values.data());
        // As LogColumnValues plots them: a value not logged as 0.
        for (double& v : values)
            v = v == v ? v : 0.0;
        summary.Append(values.data(), n);
    }
}

}  // namespace

LogTraces::LogTraces(const LogRun& run)
    : run_(run), summaries_(run.Columns().size()), cache_(static_cast<int>(run.Columns().size())) {
    const int columns = static_cast<int>(summaries_.size());
    if (run_.Samples() < kParallelFrom) {
        for (int c = 0; c < columns; ++c)
            Summarize(run_, c, summaries_[static_cast<std::size_t>(c)]);
        return;
    }
    // The columns share nothing: each is summed up by a worker of its own.
    OrderedWork<bool> work(0, static_cast<unsigned>(columns));
    for (int c = 0; c < columns; ++c) {
        work.Add([this, c] {
            Summarize(run_, c, summaries_[static_cast<std::size_t>(c)]);
            return true;
        });
    }
    while (work.Pending() > 0)
        work.Take();
}

ColumnStrip LogTraces::Draw(int column, const PixelBuffer& buffer, const TraceWindow& window,
                            std::uint32_t colour, bool everySegment) {
    if (column < 0 || column >= static_cast<int>(summaries_.size()))
        return {};
    // The run never changes: one generation for its whole life.
    return cache_.DrawTrace(column, LogColumnValues{&run_, column},
                            summaries_[static_cast<std::size_t>(column)], 0, buffer, window, colour,
                            everySegment);
}

std::optional<QString> LogTraces::TimeLabel(std::int64_t sample) {
    const std::int64_t last = run_.Samples() - 1;
    if (sample < 0 || last < 0)
        return std::nullopt;
    // Past the last sample the grid goes on by the period.
    const double seconds = sample <= last ? OwnSeconds(sample)
                                          : OwnSeconds(last) + static_cast<double>(sample - last) *
                                                                   run_.PeriodSeconds();
    return graph_grid::SecondsLabel(seconds, run_.Time(last) - run_.Time(0) > kHour);
}

double LogTraces::OwnSeconds(std::int64_t sample) const {
    const int column = run_.ColumnOfParam(kTimeParam);
    const double own = column >= 0 ? run_.Value(column, sample) : std::nan("");
    if (std::isfinite(own))
        return own;
    // A stretch without "Время" goes on from the run's first one.
    const double first = column >= 0 ? run_.Value(column, 0) : std::nan("");
    return run_.Time(sample) + (std::isfinite(first) ? first : 0.0);
}

std::size_t LogTraces::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const SeriesSummary& summary : summaries_)
        bytes += summary.MemoryBytes();
    return bytes;
}

std::int64_t LogTraces::Seconds(std::int64_t sample) {
    return static_cast<std::int64_t>(run_.Time(sample));
}

QString LogTraces::ValueText(int column, std::int64_t sample) {
    if (column < 0 || column >= static_cast<int>(run_.Columns().size()))
        return QStringLiteral("--");
    const double value = run_.Value(column, sample);
    if (std::isnan(value))
        return QStringLiteral("--");
    // A known parameter reads as the live window shows it.
    const int param = run_.Columns()[static_cast<std::size_t>(column)].param;
    if (param >= 0 && param < kParamCount) {
        const ParamValue shown = IsRealParam(param)
                                     ? ParamValue::Real(value)
                                     : ParamValue::Integer(static_cast<std::int32_t>(value));
        return FormatParamValue(RecommendedFormat(param), shown).trimmed();
    }
    return QString::number(value, 'g', 7);
}

std::optional<double> LogTraces::Value(int column, std::int64_t sample) {
    if (column < 0 || column >= static_cast<int>(run_.Columns().size()) || sample < 0 ||
        sample >= run_.Samples())
        return std::nullopt;
    const double value = run_.Value(column, sample);
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

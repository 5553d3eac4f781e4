#include "graph/LogTraces.h"

#include "parameters/ParamValue.h"

#include <cmath>

LogTraces::LogTraces(const CLogRun& run)
    : run_(run), summaries_(run.Columns().size()), cache_(static_cast<int>(run.Columns().size())) {
    for (std::size_t c = 0; c < summaries_.size(); ++c) {
        const LogColumnValues values{&run_, static_cast<int>(c)};
        SeriesSummary& summary = summaries_[c];
        for (std::int64_t t = 0; t < run_.Samples(); ++t)
            summary.Append(values(t));
    }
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
    const double seconds = sample <= last ? run_.Time(sample)
                                          : run_.Time(last) + static_cast<double>(sample - last) *
                                                                  run_.PeriodSeconds();
    return QString::number(std::llround(seconds));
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

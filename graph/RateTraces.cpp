#include "graph/RateTraces.h"

#include "files/LogRun.h"
#include "graph/DashedTrace.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The values a series plots, for the column drawing.
struct RateValues {
    const RateSeries* series;
    double operator()(std::int64_t t) const { return (*series)(t); }
};

}  // namespace

QString RateText(double perMinute) {
    return QCoreApplication::translate("RateTraces", "%1 °C/мин")
        .arg(QString::number(perMinute, 'f', 2));
}

RateTraces::RateTraces(RateInput& input, double windowSeconds)
    : input_(input),
      window_(windowSeconds > 0 ? windowSeconds : kDefaultWindowSeconds),
      cache_(static_cast<int>(CLogRun::kMaxColumns)) {}

void RateTraces::SetWindow(double seconds) {
    if (!(seconds > 0) || seconds == window_)
        return;
    window_ = seconds;
    Clear();
}

void RateTraces::Clear() {
    series_.clear();
    ++generation_;
}

RateSeries* RateTraces::SeriesOf(int param) {
    if (param < 0 || param >= static_cast<int>(CLogRun::kMaxColumns) || !input_.HasRate(param))
        return nullptr;
    std::unique_ptr<RateSeries>& series = series_[param];
    if (!series) {
        series = std::make_unique<RateSeries>(param, window_);
        ++generation_;
    }
    const std::int64_t before = series->Size();
    series->Sync(input_);
    if (series->Size() < before)
        ++generation_;
    return series.get();
}

std::optional<double> RateTraces::Rate(int param, std::int64_t sample) {
    RateSeries* series = SeriesOf(param);
    if (!series || !series->Known(sample))
        return std::nullopt;
    return (*series)(sample);
}

double RateTraces::Magnitude(const std::vector<int>& params) {
    double m = 0.0;
    for (int param : params) {
        if (RateSeries* series = SeriesOf(param))
            m = std::max(m, series->Magnitude());
    }
    return m;
}

ColumnStrip RateTraces::Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                             std::uint32_t colour, bool /*everySegment*/) {
    RateSeries* series = SeriesOf(param);
    if (!series)
        return {};
    TraceWindow w = window;
    w.from = std::max(w.from, series->FirstKnown());
    w.end = std::min(w.end, series->Size());
    if (w.end - w.from < 2)
        return {};
    const RateValues values{series};
    std::vector<ColumnRun> fresh;
    const std::vector<ColumnRun>* runs = &fresh;
    std::vector<ColumnValues> columns;
    const std::vector<ColumnValues>* shown = &columns;
    if (w.full) {
        cache_.Prepare(w.time, w.from, w.end, generation_);
        runs = &cache_.Runs();
        shown = &cache_.Columns(param, values, series->Summary());
    } else {
        fresh = trace_draw::ColumnRuns(w.time, w.from, w.end);
        columns.reserve(fresh.size());
        trace_draw::SummariseColumns(fresh, values, series->Summary(), columns);
    }
    return dashed_trace::Columns(buffer, *runs, *shown, w.value, colour);
}

QString RateTraces::ValueText(int param, std::int64_t sample) {
    const std::optional<double> rate = Rate(param, sample);
    return rate ? RateText(*rate) : QStringLiteral("--");
}

std::size_t RateTraces::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& [param, series] : series_)
        bytes += series->MemoryBytes();
    return bytes;
}

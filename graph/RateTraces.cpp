/*
 * Keeps a rate series for each parameter asked for, made on first use, and draws it as a dashed
 * trace. Reading or drawing a rate first brings the kept series up to the input's sample count,
 * all of them together. Full paints go through the column cache; partial ones remember the last
 * column drawn, so that new samples which would set no new pixel are taken without drawing.
 * Whatever restarts or adds a series also raises the generation handed to the cache.
 */
#include "graph/RateTraces.h"

#include "files/LogRun.h"
#include "graph/TraceDraw.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// The values a series plots, for the column drawing.
struct RateValues {
    const RateSeries* series;
    double operator()(std::int64_t t) const { return (*series)(t); }
};

}  // namespace

QString RateText(double perMinute) {
    // QString::number writes a decimal point in any locale: 1.234 reads as 1.23.
    return QCoreApplication::translate("RateTraces", "%1 °C/мин")
        .arg(QString::number(perMinute, 'f', 2));
}

namespace {

std::uint64_t NewAnswers() {
    // Shared by all objects and atomic, so no two calls get the same number, even on different
    // threads.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

RateTraces::RateTraces(RateInput& input, double windowSeconds)
    : input_(input),
      window_(windowSeconds > 0 ? windowSeconds : kDefaultWindowSeconds),
      series_(LogRun::kMaxColumns),
      lastColumns_(LogRun::kMaxColumns),
      answers_(NewAnswers()),
      cache_(static_cast<int>(LogRun::kMaxColumns)) {
    static_assert(kParams == LogRun::kMaxColumns);
}

void RateTraces::SetWindow(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative windows.
    if (!(seconds > 0) || seconds == window_)
        return;
    window_ = seconds;
    // A series gets its window when it is made, so the existing ones must go.
    Clear();
}

void RateTraces::Clear() {
    for (std::unique_ptr<RateSeries>& series : series_)
        series.reset();
    // These are bare pointers to the series just destroyed.
    kept_.clear();
    // -1 means the kept series are not known to be level, which rules out the short path of
    // SyncKept.
    inStep_ = -1;
    for (LastColumn& last : lastColumns_)
        last.valid = false;
    std::fill(hasRate_.begin(), hasRate_.end(), Answer::NotAsked);
    answers_ = NewAnswers();
    ++generation_;
}

bool RateTraces::AskHasRate(int param) {
    const bool has = input_.HasRate(param);
    // A parameter outside the table still gets its answer, but there is no slot to keep it in.
    if (param >= 0 && param < static_cast<int>(hasRate_.size()))
        hasRate_[static_cast<std::size_t>(param)] = has ? Answer::Yes : Answer::No;
    return has;
}

RateSeries* RateTraces::SeriesOf(int param) {
    if (param < 0 || param >= static_cast<int>(LogRun::kMaxColumns) || !HasRate(param))
        return nullptr;
    std::unique_ptr<RateSeries>& series = series_[static_cast<std::size_t>(param)];
    if (!series) {
        series = std::make_unique<RateSeries>(param, window_);
        kept_.push_back(series.get());
        // The new series is empty while the others may be full, so the next sync has to take the
        // long path.
        inStep_ = -1;
        ++generation_;
    }
    const std::int64_t count = input_.Count();
    if (series->Size() != count)
        SyncKept(count);
    return series.get();
}

void RateTraces::SyncKept(std::int64_t count) {
    // While inStep_ is not negative, every kept series holds exactly that many samples; both paths
    // restore this at their end.
    if (inStep_ >= 0 && inStep_ == count - 1) {
        // The usual case: one new sample, and every series a sample behind.
        const std::int64_t t = inStep_;
        const double seconds = input_.Seconds(t);
        for (RateSeries* series : kept_)
            series->Append(seconds, input_.Value(series->Param(), t));
        inStep_ = count;
        return;
    }
    // Start at the shortest series. With one at 500 samples, a new one at 0 and a count of 501,
    // the new one takes samples 0..500 and the other only sample 500.
    std::int64_t from = count;
    for (RateSeries* series : kept_) {
        if (series->Size() > count) {
            // The samples started again.
            series->Clear();
            ++generation_;
        }
        from = std::min(from, series->Size());
    }
    // Sample by sample, each new one taken into every series that lacks it:
    // its time is read once.
    for (std::int64_t t = from; t < count; ++t) {
        const double seconds = input_.Seconds(t);
        for (RateSeries* series : kept_) {
            if (series->Size() == t)
                series->Append(seconds, input_.Value(series->Param(), t));
        }
    }
    inStep_ = count;
}

std::optional<double> RateTraces::Rate(int param, std::int64_t sample) {
    RateSeries* series = SeriesOf(param);
    // An unknown rate is stored as 0, which would read as a steady value, so it is reported as
    // nothing.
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

std::uint64_t RateTraces::AxesOf(const TraceWindow& w) {
    const Axes axes{w.time.start, w.time.scaleX, w.value.lo, w.value.k};
    // Numbering the axes turns later comparisons into one of integers. Switching to other axes and
    // back gives a new number, so a column remembered under the first no longer matches.
    if (!(axes == axes_)) {
        axes_ = axes;
        ++axesNumber_;
    }
    return axesNumber_;
}

inline bool RateTraces::Continues(const LastColumn& last, std::uint64_t axes, std::int64_t from) {
    // Successive windows overlap by one sample, so that the joining segment is drawn: after a
    // window ending at 100 the next begins at 99.
    return last.valid && from == last.end - 1 && last.axes == axes;
}

inline bool RateTraces::AddsNothing(const LastColumn& last, const TraceWindow& w,
                                    std::uint64_t axes, std::int64_t from, std::int64_t end,
                                    const RateSeries& series) const {
    if (!Continues(last, axes, from))
        return false;
    // The window begins with the newest sample drawn, in that column. A column
    // between dashes shows none of its rows.
    if (end > last.next)
        return false;
    if (!trace_draw::Inks(TracePen::Dashed, last.x))
        return true;
    for (std::int64_t t = from + 1; t < end; ++t) {
        const double rate = series(t);
        // A rate between two already drawn needs no row worked out; one outside them may still
        // fall on a covered row.
        if (rate >= last.lowest && rate <= last.highest)
            continue;
        const int y = w.value.Y(rate);
        if (y < last.top || y > last.bottom)
            return false;
    }
    return true;
}

ColumnStrip RateTraces::Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                             std::uint32_t colour, bool /*everySegment*/) {
    RateSeries* series = SeriesOf(param);
    if (!series)
        return {};
    TraceWindow w = window;
    // While no rate is known FirstKnown equals the size, which leaves the window empty.
    w.from = std::max(w.from, series->FirstKnown());
    w.end = std::min(w.end, series->Size());
    if (w.end - w.from < 2)
        return {};
    const RateValues values{series};
    LastColumn& last = lastColumns_[static_cast<std::size_t>(param)];
    if (w.full) {
        // The record describes partial drawing only, so the next partial draw starts a fresh one.
        last.valid = false;
        cache_.Prepare(w.time, w.from, w.end, generation_);
        return trace_draw::DrawColumns(buffer, cache_.Runs(),
                                       cache_.Columns(param, values, series->Summary()), w.value,
                                       colour, TracePen::Dashed);
    }
    const std::uint64_t axes = AxesOf(w);
    if (AddsNothing(last, w, axes, w.from, w.end, *series)) {
        // The end moves on although nothing was drawn; otherwise the next window would not
        // continue this one and would be drawn in full.
        last.end = w.end;
        return {};
    }
    trace_draw::ColumnRuns(w.time, w.from, w.end, freshRuns_);
    freshColumns_.clear();
    trace_draw::SummariseColumns(freshRuns_, values, series->Summary(), freshColumns_);
    const ColumnStrip strip = trace_draw::DrawColumns(buffer, freshRuns_, freshColumns_, w.value,
                                                      colour, TracePen::Dashed);
    Remember(last, w, axes);
    return strip;
}

inline bool RateTraces::TakesQuietly(int param, const TraceWindow& window, std::uint64_t axes,
                                     std::int64_t samples) {
    // As Draw would find it, without what Draw spends on the samples it draws.
    if (param < 0 || param >= static_cast<int>(series_.size()))
        return false;
    RateSeries* series = series_[static_cast<std::size_t>(param)].get();
    // False only hands the parameter on to Draw, which makes the series if there is to be one.
    if (!series)
        return false;
    if (series->Size() != samples)
        SyncKept(samples);
    const std::int64_t from = std::max(window.from, series->FirstKnown());
    const std::int64_t end = std::min(window.end, series->Size());
    // There is no segment yet, so Draw would touch nothing either.
    if (end - from < 2)
        return true;
    LastColumn& last = lastColumns_[static_cast<std::size_t>(param)];
    if (!AddsNothing(last, window, axes, from, end, *series))
        return false;
    last.end = end;
    return true;
}

ColumnStrip RateTraces::DrawNew(const PixelBuffer& buffer, const TraceWindow& window,
                                const Graph* graphs, std::size_t count) {
    ColumnStrip strip;
    const std::int64_t samples = input_.Count();
    const std::uint64_t axes = window.full ? 0 : AxesOf(window);
    for (std::size_t i = 0; i < count; ++i) {
        // A full paint has to draw every graph, whatever was drawn before.
        if (!window.full && TakesQuietly(graphs[i].param, window, axes, samples))
            continue;
        const ColumnStrip drawn = Draw(graphs[i].param, buffer, window, graphs[i].colour, false);
        if (!drawn.Empty()) {
            // Adding both ends widens the strip to cover all graphs drawn.
            strip.Add(drawn.left);
            strip.Add(drawn.right);
        }
    }
    return strip;
}

void RateTraces::Remember(LastColumn& last, const TraceWindow& w, std::uint64_t axes) const {
    // The last column drawn and the rows of its values in this window.
    const ColumnRun& run = freshRuns_[freshRuns_.size() - 2];
    // The run list has one entry more than the columns, so the last column's run is the last but
    // one.
    const ColumnValues& values = freshColumns_.back();
    const int top = std::min(w.value.Y(values.max), w.value.Y(values.first));
    const int bottom = std::max(w.value.Y(values.min), w.value.Y(values.first));
    // Drawing on in the same column adds to its pixels, so the ranges are joined: rows 40..44 and
    // then 43..47 are remembered as 40..47.
    const bool same = Continues(last, axes, w.from) && last.x == run.x;
    last.top = same ? std::min(last.top, top) : top;
    last.bottom = same ? std::max(last.bottom, bottom) : bottom;
    // Rows fall as rates rise: only then does a rate between two drawn ones
    // lie between their rows.
    if (w.value.k > 0) {
        last.lowest = same ? std::min(last.lowest, values.min) : values.min;
        last.highest = same ? std::max(last.highest, values.max) : values.max;
    } else {
        // An empty range, lowest above highest: no rate passes, and AddsNothing works out the row
        // each time.
        last.lowest = 1.0;
        last.highest = 0.0;
    }
    // Within one column and the same axes the next column's start has not moved.
    if (!same)
        last.next = w.time.NextColumnStart(run.first);
    last.x = run.x;
    last.end = w.end;
    last.axes = axes;
    last.valid = true;
}

QString RateTraces::ValueText(int param, std::int64_t sample) {
    const std::optional<double> rate = Rate(param, sample);
    return rate ? RateText(*rate) : QStringLiteral("--");
}

std::size_t RateTraces::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    // A slot whose series was never asked for is null and counts nothing.
    for (const std::unique_ptr<RateSeries>& series : series_)
        bytes += series ? series->MemoryBytes() : 0;
    return bytes;
}

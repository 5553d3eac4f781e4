/*
 * Keeps the samples of the current run and answers history queries from them as JSON. Take appends
 * each new sample and brings the summaries up to date; Json finds the queried stretch by binary
 * search, cuts it into buckets and reads each bucket's extremes from the summaries. Samples and
 * summaries must cover the same run, so they are cleared together.
 */
#include "remote/RemoteHistory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The index of the first sample at or after `seconds`; samples are in time order.
std::size_t FirstAtOrAfter(const SampleHistory& samples, double seconds) {
    std::size_t lo = 0;
    std::size_t hi = samples.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (samples[mid].Time < seconds)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

void RemoteHistory::Take(const RemoteState& state) {
    parameters_ = state.values;
    // Clear sets lastSample_ back to 0, so the restarted run's first sample is then compared with
    // 0 and not with the old run's number.
    if (state.sample < lastSample_)
        Clear();
    // The parameters were already taken above, so a state without a new sample still changes which
    // series Json gives.
    if (!state.hasSample || state.sample == lastSample_)
        return;
    // FirstAtOrAfter needs the times in order; a time that goes backwards therefore starts the
    // history afresh.
    if (!samples_.empty() && state.raw.Time < samples_.back().Time)
        Clear();
    lastSample_ = state.sample;
    samples_.push_back(state.raw);
    summary_.Sync(samples_);
}

void RemoteHistory::Clear() {
    samples_.clear();
    summary_.Clear();
    lastSample_ = 0;
}

QByteArray RemoteHistory::Json(const remote_request::HistoryQuery& query) const {
    // With `to` at 10, a sample at 10.4 still counts, since the bound is the first sample at 11 or
    // later.
    const std::size_t first = FirstAtOrAfter(samples_, query.from);
    // The samples up to and including `to`.
    const std::size_t end = FirstAtOrAfter(samples_, std::floor(query.to) + 1);
    // The comparison keeps the unsigned subtraction from wrapping when `from` lies after `to`; the
    // count is then 0 and no bucket is made.
    const auto count = static_cast<std::int64_t>(end > first ? end - first : 0);
    const std::int64_t buckets = std::min<std::int64_t>(count, query.points);

    QJsonArray series;
    for (const RemoteParameter& p : parameters_) {
        const ParamValues values{&samples_, p.param};
        QJsonArray rows;
        for (std::int64_t b = 0; b < buckets; ++b) {
            // Ten samples in four buckets are cut at 0, 2, 5, 7 and 10. There are never more
            // buckets than samples, so each holds at least one and t1 - 1 is a valid index.
            const std::int64_t t0 = static_cast<std::int64_t>(first) + b * count / buckets;
            const std::int64_t t1 = static_cast<std::int64_t>(first) + (b + 1) * count / buckets;
            const SeriesSummary::MinMax range = summary_.Series(p.param).Range(t0, t1, values);
            rows.append(QJsonArray{samples_[static_cast<std::size_t>(t0)].Time, values(t0),
                                   values(t1 - 1), range.min, range.max});
        }
        series.append(QJsonObject{{QStringLiteral("name"), p.name},
                                  {QStringLiteral("colour"), p.colour},
                                  {QStringLiteral("buckets"), rows}});
    }
    const QJsonObject object{{QStringLiteral("from"), query.from},
                             {QStringLiteral("to"), query.to},
                             {QStringLiteral("series"), series}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

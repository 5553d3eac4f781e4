#include "graph/RateSeries.h"

#include <cmath>

namespace {
constexpr double kSecondsPerMinute = 60.0;
constexpr std::size_t kMinDropped = 64;
}  // namespace

void RateSeries::Clear() {
    rates_ = ChunkedValues<float>();
    summary_.Clear();
    entries_.clear();
    head_ = 0;
    lastTime_ = 0.0;
    firstKnown_ = std::numeric_limits<std::int64_t>::max();
    last_ = 0.0;
    magnitude_ = 0.0;
}

void RateSeries::Sync(RateInput& input) {
    const std::int64_t n = input.Count();
    if (n < Size())
        Clear();
    for (std::int64_t t = Size(); t < n; ++t)
        Append(input.Seconds(t), input.Value(param_, t));
}

// The first sample, or the times started again: so does the window.
double RateSeries::StartWindow(double now, double value, std::int64_t t) {
    entries_.clear();
    head_ = 0;
    entries_.push_back({now, value});
    lastTime_ = now;
    return t == 0 ? 0.0 : last_;
}

void RateSeries::DropOlderEntries() {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
}

// Inline: the one step each new sample takes in every series.
inline double RateSeries::NextRate(double now, double v, std::int64_t t) {
    if (t == 0 || !(now >= lastTime_))
        return StartWindow(now, v, t);
    lastTime_ = now;
    // The older end moves on to the newest sample at least a window older.
    const double oldest = now - window_;
    const Entry* entries = entries_.data();
    const std::size_t size = entries_.size();
    std::size_t head = head_;
    while (head + 1 < size && entries[head + 1].time <= oldest)
        ++head;
    const Entry base = entries[head];
    head_ = head;
    // Once the entries left behind outnumber those of the window they are
    // dropped: the window's few entries stay together in a small block, and
    // moving them costs a constant time a sample on average.
    if (head >= kMinDropped && head >= size - head)
        DropOlderEntries();
    entries_.push_back({now, v});
    const double span = now - base.time;
    if (!(span >= window_) || span <= 0.0)
        return firstKnown_ < t ? last_ : 0.0;
    if (std::isnan(v) || std::isnan(base.value))
        return last_;
    double rate = (v - base.value) / span * kSecondsPerMinute;
    if (!std::isfinite(rate))
        rate = 0.0;
    last_ = rate;
    if (firstKnown_ > t)
        firstKnown_ = t;
    magnitude_ = std::max(magnitude_, std::fabs(rate));
    return rate;
}

void RateSeries::Append(double seconds, double value) {
    const auto stored = static_cast<float>(NextRate(seconds, value, Size()));
    rates_.Append(stored);
    summary_.Append(stored);
}

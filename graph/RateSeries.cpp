#include "graph/RateSeries.h"

#include <cmath>

namespace {
constexpr double kSecondsPerMinute = 60.0;
}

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
    for (std::int64_t t = Size(); t < n; ++t) {
        const double rate = NextRate(input, t);
        const auto stored = static_cast<float>(rate);
        rates_.Append(stored);
        summary_.Append(stored);
    }
}

double RateSeries::NextRate(RateInput& input, std::int64_t t) {
    constexpr std::size_t kCompactAt = 4096;
    const double now = input.Seconds(t);
    const double v = input.Value(param_, t);
    if (t == 0 || !(now >= lastTime_)) {
        // The first sample, or the times started again: so does the window.
        entries_.clear();
        head_ = 0;
        entries_.push_back({now, v});
        lastTime_ = now;
        return t == 0 ? 0.0 : last_;
    }
    lastTime_ = now;
    while (head_ + 1 < entries_.size() && entries_[head_ + 1].time <= now - window_)
        ++head_;
    const Entry base = entries_[head_];
    if (head_ >= kCompactAt) {
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    entries_.push_back({now, v});
    const double span = now - base.time;
    if (!(span >= window_) || span <= 0.0)
        return firstKnown_ < t ? last_ : 0.0;
    if (std::isnan(v) || std::isnan(base.value))
        return last_;
    last_ = (v - base.value) / span * kSecondsPerMinute;
    if (!std::isfinite(last_))
        last_ = 0.0;
    if (firstKnown_ > t)
        firstKnown_ = t;
    magnitude_ = std::max(magnitude_, std::fabs(last_));
    return last_;
}

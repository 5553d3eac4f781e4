#include "graph/RateSeries.h"

#include <cmath>

namespace {
constexpr double kSecondsPerMinute = 60.0;
}

void RateSeries::Clear() {
    rates_ = ChunkedValues<float>();
    summary_.Clear();
    base_ = 0;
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
    if (t == 0)
        return 0.0;
    const double now = input.Seconds(t);
    if (!(now >= input.Seconds(t - 1))) {
        // The times started again: so does the window.
        base_ = t;
        return last_;
    }
    while (base_ + 1 < t && input.Seconds(base_ + 1) <= now - window_)
        ++base_;
    const double span = now - input.Seconds(base_);
    if (!(span >= window_) || span <= 0.0)
        return firstKnown_ < t ? last_ : 0.0;
    const double v = input.Value(param_, t);
    const double older = input.Value(param_, base_);
    if (std::isnan(v) || std::isnan(older))
        return last_;
    last_ = (v - older) / span * kSecondsPerMinute;
    if (!std::isfinite(last_))
        last_ = 0.0;
    if (firstKnown_ > t)
        firstKnown_ = t;
    magnitude_ = std::max(magnitude_, std::fabs(last_));
    return last_;
}

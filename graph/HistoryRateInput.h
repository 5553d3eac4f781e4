#pragma once

#include "graph/RateSeries.h"
#include "model/SampleHistory.h"

// The live history as the source of rates: the samples' own time counter and
// the temperatures (parameters 1..5).
class HistoryRateInput : public RateInput {
public:
    // `history` must outlive this.
    explicit HistoryRateInput(const SampleHistory& history) : history_(history) {}

    static bool IsTemperature(int param) { return param >= 1 && param <= 5; }

    std::int64_t Count() override { return static_cast<std::int64_t>(history_.size()); }
    double Seconds(std::int64_t sample) override;
    double Value(int param, std::int64_t sample) override;
    bool HasRate(int param) override { return IsTemperature(param); }

private:
    const SampleHistory& history_;
};

#pragma once

#include "graph/RateSeries.h"

class LogRun;

// A recorded run as the source of rates: its times and the columns of its
// temperatures; a parameter is the run's column index, as the review's
// graphs take it.
class LogRateInput : public RateInput {
public:
    // `run` must outlive this and stay as it is.
    explicit LogRateInput(const LogRun& run) : run_(run) {}

    std::int64_t Count() override;
    double Seconds(std::int64_t sample) override;
    double Value(int column, std::int64_t sample) override;
    bool HasRate(int column) override;

private:
    const LogRun& run_;
};

#pragma once

#include "files/LogSampleSink.h"

#include <cstddef>

// Takes the samples and keeps nothing but their number: for a reading that
// needs only the runs' columns, their counts and the lines skipped.
class DroppedSamples final : public LogSampleSink {
public:
    void TakeSample(std::size_t, const LogRun&, double) override { ++count_; }
    void TakeSamples(std::size_t, const LogRun&, const LogStretch& rows,
                     const LogStretchTimes&) override {
        count_ += static_cast<std::size_t>(rows.count);
    }
    bool WantsValues() const override { return false; }
    std::size_t Count() const { return count_; }

private:
    std::size_t count_ = 0;
};

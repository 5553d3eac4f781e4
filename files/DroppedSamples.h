#pragma once

#include "files/LogSampleSink.h"

#include <cstddef>

// Takes the samples and keeps nothing but their number: for a reading that
// needs only the runs' columns, counts and ranges.
class DroppedSamples final : public LogSampleSink {
public:
    void TakeSample(std::size_t, const LogRun&, double) override { ++count_; }
    std::size_t Count() const { return count_; }

private:
    std::size_t count_ = 0;
};

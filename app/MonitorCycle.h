#pragma once

#include "model/DataSample.h"

#include <cstdint>
#include <random>

class CBlockLink;
class CKorDoc;
class MonitorSink;

// The program's main loop without a window: the timer tick's monitoring steps
// and the per-period poll of the unit (or the test-data generator).
class CMonitorCycle {
public:
    // `link` may be null when only test data is ever produced.
    CMonitorCycle(CKorDoc& doc, CBlockLink* link, MonitorSink& sink);

    // One timer tick: counts the period, polls when due, then advances iCurTime.
    void Tick();
    // One monitoring period.
    void PollUnit();

    // The frame's "Генерация тестовых данных" flag.
    bool bTestData = false;
    // Seeds the generator behind the test data's random logic inputs.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

    // The scratch sample of the last period that produced one.
    const DataSample& LastSample() const { return sample_; }
    int ActivityCounter() const { return activityCounter_; }

private:
    CKorDoc& doc_;
    CBlockLink* link_;
    MonitorSink& sink_;
    DataSample sample_{};
    int activityCounter_ = 0;
    std::mt19937 random_;
};

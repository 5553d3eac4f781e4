#pragma once

#include "model/DataSample.h"

#include <QString>

#include <array>
#include <cstdint>
#include <random>

class CBlockLink;
class CKorDoc;
class MonitorSink;

// The program's main loop without a window: the timer tick's monitoring steps
// and the per-period poll of the unit (or the test-data generator).
class CMonitorCycle {
public:
    // `link` may be null when only test data is ever produced; a real poll
    // without a link fails like a silent unit.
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
    int ActivityCounter() const { return static_cast<int>(activityCounter_); }

    // The thermometer word a settings index picks from the seven words of the
    // measurement block; an index past the block yields 0.
    static std::int16_t MeasurementWord(const std::array<std::int16_t, 7>& words, unsigned index);

private:
    // Reads blocks 7, 8 and 10 into the scratch sample and the document;
    // false at the first failed request.
    bool ReadUnit();
    void GenerateTestData();
    void AfterSample();
    void AfterFailure();
    // The status text of a failed period, with the line's reason when the
    // operator must change a setting.
    QString LinkFailureMessage() const;
    void WriteLogLine();

    CKorDoc& doc_;
    CBlockLink* link_;
    MonitorSink& sink_;
    DataSample sample_{};
    // Wraps at 2^32, a multiple of the spinner's four positions.
    std::uint32_t activityCounter_ = 0;
    std::mt19937 random_;
};

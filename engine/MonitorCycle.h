#pragma once

#include "model/DataSample.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

class BlockLink;
class DataLog;
class Document;
class MonitorSink;
class UnitJobRunner;
struct CountdownState;
struct LogState;
struct MonitoringState;
struct PollReplies;
struct UnitSettings;

// The program's main loop without a window: the timer tick's monitoring steps
// and the per-period poll of the unit (or the test-data generator).
class MonitorCycle {
public:
    // `link` may be null when only test data is ever produced; a real poll
    // without a link fails like a silent unit.
    // The reads then run at once on the calling thread.
    MonitorCycle(Document& doc, BlockLink* link, MonitorSink& sink);
    // The reads run as jobs of `jobs` (the link thread in the program); the
    // results are applied when the job is done. The jobs posted must have
    // ended (their dones run) before the cycle goes.
    MonitorCycle(Document& doc, UnitJobRunner& jobs, MonitorSink& sink);
    ~MonitorCycle();

    MonitorCycle(const MonitorCycle&) = delete;
    MonitorCycle& operator=(const MonitorCycle&) = delete;

    // One timer tick: counts the period, polls when due, then advances iCurTime.
    void Tick();
    // `ticks` timer ticks that came due at once (the process was stopped, the
    // machine slept, a poll outlasted its tick): all are counted in iCurTime
    // and the period, and the last of them polls when a period is due, so
    // "Время" jumps over the gap as after a line that did not answer.
    void Tick(long long ticks);
    // One monitoring period. While the previous period's reads are still
    // under way the period is skipped: no second poll queues up behind it.
    void PollUnit();
    // Reads of the unit have been posted and are not done yet.
    bool PollInFlight() const { return pollInFlight_; }
    // Periods skipped because the previous poll was still under way.
    int SkippedPeriods() const { return skippedPeriods_; }
    // Periods whose poll failed since the cycle began.
    long long FailedPolls() const { return failedPolls_; }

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
    // Posts the reads of blocks 7, 8 and 10; ApplyReplies finishes the period.
    void StartReads();
    // The retry counter, the scratch sample and the document from the
    // replies of one period; false when a request failed.
    bool TakeReplies(const PollReplies& replies);
    void ApplyReplies(const PollReplies& replies);
    void GenerateTestData();
    void AfterSample();
    // `problem`: the line's reason the operator can mend, or empty.
    void AfterFailure(const QString& problem = QString());
    // The status text of a failed period, with the line's reason when the
    // operator must change a setting.
    static QString LinkFailureMessage(const QString& problem);
    void WriteLogLine();
    void OnLogFailed(DataLog& log, const QString& message);

    // The history it appends to, and the parts of the document it reads and writes.
    Document& doc_;
    MonitoringState& monitoring_;
    LogState& log_;
    CountdownState& countdown_;
    UnitSettings& unit_;
    std::unique_ptr<UnitJobRunner> ownRunner_;
    UnitJobRunner* jobs_;
    MonitorSink& sink_;
    bool pollInFlight_ = false;
    int skippedPeriods_ = 0;
    long long failedPolls_ = 0;
    DataSample sample_{};
    // Wraps at 2^32, a multiple of the spinner's four positions.
    std::uint32_t activityCounter_ = 0;
    std::mt19937 random_;
};

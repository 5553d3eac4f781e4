/*
 * Drives monitoring from the main window's tick: every TimerPeriod ticks a period falls due and
 * PollUnit either reads the unit, generates test data, waits out a pause or shows that monitoring
 * is off. The reads run as a job that fills a PollReplies, and its done brings them back to
 * ApplyReplies. A full set of replies or generated data ends in AfterSample, which updates the
 * display, history, sound and log; anything less ends in AfterFailure. The retry and pause
 * counters in the monitoring state carry over from one period to the next.
 */
#include "engine/MonitorCycle.h"

#include "engine/DirectJobRunner.h"
#include "engine/LiveStatus.h"
#include "engine/MonitorSink.h"
#include "files/DataLog.h"
#include "files/DocumentLog.h"
#include "link/BlockCodes.h"
#include "link/BlockLink.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "model/LittleEndian.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace live_status;

// What one period's reads brought back: the three replies and how many of
// them arrived, counted in the order they were asked for.
struct PollReplies {
    std::array<std::uint8_t, block_code::kStateSize> state{};
    std::array<std::uint8_t, block_code::kMeasurementsSize> measurement{};
    std::array<std::uint8_t, block_code::kAdcLimitsSize> adcLimits{};
    // Doubles as the success mark: 2 means that state and measurement hold replies while adcLimits
    // is still zeros.
    int answered = 0;
    // iCurTime of the tick that started the reads.
    int time = 0;

    static constexpr int kAll = 3;

    // Why the line failed, in the operator's words.
    QString failureReason;

    // The three reads, stopping at the first failure. Runs on the link's thread.
    void Read(BlockLink& link) {
        ReadAll(link);
        // The reason is fetched here, in the same job as the failed read, so that done needs only
        // this struct and does not touch the link.
        if (answered < kAll)
            failureReason = link.FailureReason();
    }

private:
    void ReadAll(BlockLink& link) {
        if (!link.ReadBlock(block_code::kState, state.size(), state.data()))
            return;
        answered = 1;
        if (!link.ReadBlock(block_code::kMeasurements, measurement.size(), measurement.data()))
            return;
        answered = 2;
        if (!link.ReadBlock(block_code::kAdcLimits, adcLimits.size(), adcLimits.data()))
            return;
        answered = kAll;
    }
};

namespace {

constexpr std::size_t kPressWord = 5;
constexpr std::size_t kResAdcWord = 6;

// An ADC reading in 1/32 counts, less the offset in whole counts, scaled to
// display units.
float AdcValue(std::int16_t reading, std::int16_t offset, float scale) {
    // Widened to int because offset * 32 can exceed 16 bits. Reading 3216 with offset 90 leaves
    // 3216 - 2880 = 336 counts; at scale 0.5 that is 336 * 0.5 / 32 = 5.25.
    const int counts = static_cast<int>(reading) - static_cast<int>(offset) * 32;
    return static_cast<float>(static_cast<float>(counts) * scale * 0.03125);
}

// Unsigned tick counters: iCurTime runs past INT_MAX without undefined behaviour.
int Increment(int value) {
    return static_cast<int>(static_cast<unsigned>(value) + 1u);
}

// The retry counter starts from the settings store and may be any integer.
void Decrement(int& value) {
    // Stops at INT_MIN, where one more decrement would overflow.
    if (value > INT_MIN)
        --value;
}
}  // namespace

// With a null link there is no runner, and each read attempt then counts as a failed poll. jobs_
// is taken from ownRunner_, so ownRunner_ must be declared before it in the class.
MonitorCycle::MonitorCycle(Document& doc, BlockLink* link, MonitorSink& sink)
    : doc_(doc),
      monitoring_(doc.Monitoring()),
      log_(doc.Log()),
      countdown_(doc.Countdown()),
      unit_(doc.Unit()),
      ownRunner_(link ? std::make_unique<DirectJobRunner>(*link) : nullptr),
      jobs_(ownRunner_.get()),
      sink_(sink) {}

// The runner is only borrowed here and is used for every later read, so it must outlive the
// cycle's polling.
MonitorCycle::MonitorCycle(Document& doc, UnitJobRunner& jobs, MonitorSink& sink)
    : doc_(doc),
      monitoring_(doc.Monitoring()),
      log_(doc.Log()),
      countdown_(doc.Countdown()),
      unit_(doc.Unit()),
      jobs_(&jobs),
      sink_(sink) {}

MonitorCycle::~MonitorCycle() = default;

void MonitorCycle::Tick() {
    // Held at the top so that a period due (even INT_MAX ticks long) stays due.
    if (monitoring_.iPeriodTicks < INT_MAX)
        ++monitoring_.iPeriodTicks;
    // With TimerPeriod 5 every fifth tick polls; a period of 0 or less polls on every tick.
    if (monitoring_.iPeriodTicks >= monitoring_.TimerPeriod) {
        monitoring_.iPeriodTicks = 0;
        PollUnit();
    }
    // After the poll, so a sample carries the count of ticks before its own.
    monitoring_.iCurTime = Increment(monitoring_.iCurTime);
}

// Catches up after a gap: all ticks but the last are only added to the counters, and the last runs
// as a normal Tick, so a gap brings one poll at most. With TimerPeriod 10, iPeriodTicks 4 and 30
// ticks passed, the count goes to 33, then 34, and a single poll starts.
void MonitorCycle::Tick(long long ticks) {
    if (ticks <= 0)
        return;
    const long long passed = std::min<long long>(ticks - 1, INT_MAX);
    monitoring_.iCurTime = static_cast<int>(static_cast<unsigned>(monitoring_.iCurTime) +
                                            static_cast<unsigned>(passed));
    monitoring_.iPeriodTicks = static_cast<int>(
        std::min<long long>(static_cast<long long>(monitoring_.iPeriodTicks) + passed, INT_MAX));
    Tick();
}

void MonitorCycle::PollUnit() {
    // Comes before all else so that two polls never overlap; a period falling due while the line
    // is slow is counted and dropped, not queued.
    if (pollInFlight_) {
        ++skippedPeriods_;
        return;
    }
    if (!monitoring_.bMonitoring) {
        monitoring_.bLinkOk = 0;
        sink_.SetIndicator(kLinkLamp, kLampGrey);
        sink_.UpdateStateText();
        sink_.UpdateUnitStateIcon();
        sink_.UpdateIndicators();
        return;
    }

    // Test data skips the line and leaves the retry and pause counters alone.
    if (bTestData) {
        GenerateTestData();
        AfterSample();
        return;
    }

    // No tries left: the pause is counted down by one per due period, without reading. With
    // MonRetryNum 3 and MonRetryPauseNum 2, three periods without any reply are followed by two
    // periods with a red lamp; the next one reloads both counters and reads again.
    if (monitoring_.iRetryLeft <= 0) {
        // A pause length below zero (possible only through the settings store)
        // means no pause; counting it down would never reach the end.
        if (monitoring_.iPauseLeft > 0) {
            --monitoring_.iPauseLeft;
            sink_.SetIndicator(kLinkLamp, kLampRed);
            return;
        }
        monitoring_.iPauseLeft = monitoring_.MonRetryPauseNum;
        monitoring_.iRetryLeft = monitoring_.MonRetryNum;
        sink_.SetIndicator(kLinkLamp, kLampYellow);
    }

    StartReads();
}

void MonitorCycle::StartReads() {
    auto replies = std::make_shared<PollReplies>();
    // The replies may arrive several ticks later; the sample is to carry the tick that asked for
    // them.
    replies->time = monitoring_.iCurTime;
    // Without a runner the untouched replies, answered 0 and no reason, go straight down the
    // failure path.
    if (jobs_ == nullptr) {
        ApplyReplies(*replies);
        return;
    }
    // Must precede Run: a runner that works at once calls done inside Run, and setting the flag
    // afterwards would leave it true and skip every later period.
    pollInFlight_ = true;
    UnitJob job;
    job.work = [replies](BlockLink& link, JobProgress&) { replies->Read(link); };
    job.done = [this, replies] {
        pollInFlight_ = false;
        // Monitoring was switched off while the poll was on the line.
        if (!monitoring_.bMonitoring)
            return;
        ApplyReplies(*replies);
    };
    jobs_->Run(std::move(job));
}

void MonitorCycle::ApplyReplies(const PollReplies& replies) {
    if (TakeReplies(replies))
        AfterSample();
    else
        AfterFailure(replies.failureReason);
}

std::int16_t MonitorCycle::MeasurementWord(const std::array<std::int16_t, 7>& words,
                                           unsigned index) {
    // The index comes from the unit's settings; one of 7 or more gives 0 instead of reading past
    // the array.
    return index < words.size() ? words[index] : 0;
}

// Takes the replies over only as a full set; a partial one leaves the sample and the live flags as
// they were. It still reloads iRetryLeft, which AfterFailure then lowers by one: with MonRetryNum
// 3, repeated partial replies leave 2 each time and do not lead into the pause.
bool MonitorCycle::TakeReplies(const PollReplies& replies) {
    // Every reply that arrived reloads the counter, as it would before the next read.
    if (replies.answered > 0)
        monitoring_.iRetryLeft = monitoring_.MonRetryNum;
    if (replies.answered < PollReplies::kAll)
        return false;
    monitoring_.bLinkOk = 1;
    const auto& state = replies.state;
    const auto& measurement = replies.measurement;
    const auto& adcLimits = replies.adcLimits;

    std::array<std::int16_t, 7> words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Word i starts at byte 2 * i, so the last of the seven starts at byte 12.
        words[i] = LittleEndian::GetI16(measurement, 2 * i);
    }

    BlockSettings& s = unit_.Settings;
    // A history cleared while the reads were out starts again from its own
    // time: no sample may lie ahead of it.
    sample_.Time = static_cast<unsigned>(monitoring_.iCurTime) < static_cast<unsigned>(replies.time)
                       ? monitoring_.iCurTime
                       : replies.time;
    sample_.TankTemp = MeasurementWord(words, s.TankThermIndex);
    sample_.DephTemp = MeasurementWord(words, s.DephThermIndex);
    sample_.ColTemp = MeasurementWord(words, s.ColThermIndex);
    sample_.ResTemp = MeasurementWord(words, s.ResThermIndex);
    sample_.TankPress = AdcValue(words[kPressWord], s.PressAdcOffset, s.PressAdcScale);
    sample_.ResAdc = AdcValue(words[kResAdcWord], s.ResAdcOffset, s.ResAdcScale);
    sample_.TankPwm = state[5];
    sample_.ValvePwm = state[6];
    sample_.ResPwm3 = state[7];
    sample_.ResPwm4 = state[8];
    sample_.Inputs = state[4];

    // The live stop state is kept among the unit's settings, where UnitStateIcon reads it.
    s.UnitState = state[0];
    monitoring_.LiveLimitFlags = state[1];
    monitoring_.LiveAlarmFlags = state[2];
    monitoring_.LiveAdcFlags = adcLimits[4];
    monitoring_.LiveAdcAlarmFlags = adcLimits[5];
    return true;
}

void MonitorCycle::GenerateTestData() {
    const BlockSettings& limits = unit_.Settings;
    // Through unsigned, so that the time keeps growing when iCurTime wraps to negative values.
    const double t = static_cast<double>(static_cast<unsigned>(monitoring_.iCurTime));

    auto temperature = [t](double centre) {
        // Temperatures are in sixteenths: centre 10 swings between 5 and 15, stored as 80 to 240.
        return static_cast<std::int16_t>(std::trunc((std::sin(0.1 * t) * 5 + centre) * 16));
    };
    auto output = [](double phase) {
        // Swings between 10 and 90, so it fits the byte.
        return static_cast<std::uint8_t>(std::trunc(std::sin(phase) * 40 + 50));
    };

    sample_.Time = monitoring_.iCurTime;
    sample_.TankTemp = temperature(10);
    sample_.DephTemp = temperature(20);
    sample_.ColTemp = temperature(30);
    sample_.ResTemp = temperature(40);
    sample_.TankPress = static_cast<float>(std::sin(0.05 * t) * 0.5 + 1.0);
    sample_.ResAdc = static_cast<float>(std::sin(0.05 * t) * 0.5);
    sample_.TankPwm = output(0.2 * t);
    sample_.ValvePwm = output(0.1 * t);
    sample_.ResPwm3 = output(0.05 * t);
    sample_.ResPwm4 = output(t / 30);

    // Only the four logic inputs are random; the low four bits are left clear for the temperature
    // comparisons below.
    const auto inputs = static_cast<std::uint8_t>(random_() & 0xF0);
    sample_.Inputs = inputs;
    std::uint8_t limitFlags = inputs;
    if (sample_.TankTemp > limits.TankTempMax)
        limitFlags |= 0x01;
    if (sample_.DephTemp > limits.DephTempMax)
        limitFlags |= 0x02;
    if (sample_.ColTemp > limits.ColTempMax)
        limitFlags |= 0x04;
    if (sample_.ResTemp > limits.ResTempMax)
        limitFlags |= 0x08;

    std::uint8_t adcFlags = 0;
    // The limit is in whole counts, so it is scaled like a reading but without the 1/32: limit
    // 120, offset 100 and scale 0.05 give 1.0.
    const int pressLimit = static_cast<int>(limits.TankPressMax) - limits.PressAdcOffset;
    if (static_cast<float>(pressLimit) * limits.PressAdcScale < sample_.TankPress)
        adcFlags |= 0x01;
    const int resLimit = static_cast<int>(limits.ResAdcMax) - limits.ResAdcOffset;
    if (static_cast<float>(resLimit) * limits.ResAdcScale < sample_.ResAdc)
        adcFlags |= 0x02;

    monitoring_.LiveLimitFlags = static_cast<std::uint8_t>(limitFlags ^ limits.InvertFlags);
    monitoring_.LiveAdcFlags = static_cast<std::uint8_t>(adcFlags ^ limits.AdcInvertFlags);
    monitoring_.LiveAlarmFlags =
        static_cast<std::uint8_t>(monitoring_.LiveLimitFlags & limits.AlarmFlags);
    monitoring_.LiveAdcAlarmFlags =
        static_cast<std::uint8_t>(monitoring_.LiveAdcFlags & limits.AdcAlarmFlags);

    // Bit 0x10 is settled first because the choice of 0x01 depends on it: an alarm turns 0x10 into
    // 0x11 but sets no stop while StopEnable is 0. The timer's stop comes last, since the step
    // before may clear 0x01, and needs no permission bit.
    std::uint8_t unitState = unit_.Settings.UnitState;
    unitState =
        static_cast<std::uint8_t>(limits.StopEnable != 0 ? unitState | 0x10 : unitState & ~0x10);
    const bool alarm = monitoring_.LiveAlarmFlags != 0 || monitoring_.LiveAdcAlarmFlags != 0;
    unitState = static_cast<std::uint8_t>(alarm && (unitState & 0x10) ? unitState | 0x01
                                                                      : unitState & ~0x01);
    if (countdown_.bStoppedByTimer)
        unitState |= 0x01;
    unit_.Settings.UnitState = unitState;

    monitoring_.bLinkOk = 1;
}

// Expects sample_, the live flags and bLinkOk to be set already, by TakeReplies or
// GenerateTestData.
void MonitorCycle::AfterSample() {
    sink_.UpdateIndicators();
    sink_.UpdateUnitStateIcon();
    sink_.UpdateStateText();
    sink_.SetIndicator(kLinkLamp, kLampGreen);

    ++activityCounter_;
    // The counter's remainder picks one of the spinner's four pictures, 4 to 7: count 1 shows 5,
    // count 4 shows 4 again.
    sink_.SetIndicator(kActivityLamp, kLampSpinner + static_cast<int>(activityCounter_ % 4));

    doc_.AppendSample(sample_);
    doc_.InvalidateGraph(false);

    const BlockSettings& s = unit_.Settings;
    // One sound per sample at most; an alarm drowns out a mere signal.
    if (monitoring_.LiveAlarmFlags != 0 || monitoring_.LiveAdcAlarmFlags != 0) {
        sink_.PlaySound(SoundKind::Hand);
    } else if ((monitoring_.LiveLimitFlags & s.SignalFlags) != 0 ||
               (monitoring_.LiveAdcFlags & s.AdcSignalFlags) != 0) {
        sink_.PlaySound(SoundKind::Exclamation);
    }

    WriteLogLine();
}

QString MonitorCycle::LinkFailureMessage(const QString& problem) {
    QString message = QCoreApplication::translate("MonitorCycle", "Ошибка связи с контроллером");
    if (!problem.isEmpty())
        message += QStringLiteral(": ") + problem;
    return message;
}

// bLinkOk is cleared before the sink is called, because the lamps and texts decided in live_status
// turn grey or unknown by it. No sample is appended, so a failed period leaves a gap in the
// history.
void MonitorCycle::AfterFailure(const QString& problem) {
    Decrement(monitoring_.iRetryLeft);
    ++failedPolls_;
    monitoring_.bLinkOk = 0;
    sink_.UpdateIndicators();
    sink_.UpdateStateText();
    sink_.UpdateUnitStateIcon();
    sink_.SetStatusMessage(LinkFailureMessage(problem));
    sink_.PlaySound(SoundKind::Hand);
}

void MonitorCycle::WriteLogLine() {
    DataLog* log = log_.LogFile;
    if (!log_.bLogOpen || !log_.bLogOutput || log == nullptr || !log->IsOpen())
        return;
    // A line written in the background reports its failure later, through
    // the handler; one written at once reports it here.
    if (!log->WriteLogLine(sample_,
                           [this, log](const QString& message) { OnLogFailed(*log, message); }))
        OnLogFailed(*log, log->LastError());
}

void MonitorCycle::OnLogFailed(DataLog& log, const QString& message) {
    // A log that cannot take its lines is closed rather than silently losing the run.
    document_log::Drop(log_, log);
    // Recorded before the sink is told, so the sink finds the log dropped and the reason in place.
    log_.LogFailure = message;
    sink_.OnLogWriteFailed(message);
}

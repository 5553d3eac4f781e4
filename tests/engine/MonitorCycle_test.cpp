/*
 * Drives the monitoring cycle against a scripted unit and checks what it sends, stores and shows.
 * A request written to the fake line is answered from a map of frames keyed by block code; the
 * cycle decodes blocks 7, 8 and 10 into a sample, updates the document and calls its sink. One
 * recorder listens both as sink and as document observer, so a test can compare the complete order
 * of events. Further tests cover tick counting, retries and pauses, generated test data, a poll
 * finished later by a job runner, a real serial port on a pty, and the data log.
 */
#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "engine/SilentProgress.h"
#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "files/DataLog.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "model/DocumentObserver.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "tests/link/FakeLine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FrameChecksum.h"
#include "tests/support/Hex.h"
#include "tests/support/Pty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fake line gives this text without a suffix; a real port adds a colon and its own reason
// after it.
const char kLinkError[] = "Ошибка связи с контроллером";

// One log of everything the cycle shows, in the order it happens: the sink's
// calls and what reaches the views through the document.
class Recorder : public MonitorSink, public DocumentObserver {
public:
    void SetIndicator(int index, int state) override {
        Add("lamp " + std::to_string(index) + "=" + std::to_string(state));
    }
    void UpdateIndicators() override { Add("indicators"); }
    void UpdateStateText() override { Add("text"); }
    void UpdateUnitStateIcon() override { Add("unit icon"); }
    void SetStatusMessage(const QString& text) override { Add("status " + text.toStdString()); }
    void PlaySound(SoundKind kind) override {
        Add(kind == SoundKind::Hand          ? "sound hand"
            : kind == SoundKind::Exclamation ? "sound exclamation"
                                             : "sound information");
    }
    void OnLogWriteFailed(const QString& message) override {
        Add("log failed");
        logMessage = message;
    }
    void OnSampleAppended(const DataSample& sample) override {
        Add("append " + std::to_string(sample.Time));
    }
    void InvalidateGraph(bool erase) override { Add(erase ? "invalidate erase" : "invalidate"); }

    // Hands over the events so far and leaves the list empty, so the next call returns just what
    // came in between. Tests call it without using the result to drop events of their setup.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    QString logMessage;

private:
    void Add(std::string event) { events.push_back(std::move(event)); }
};

// The frame a unit sends for `dataHex`: length, data, checksum.
std::string ReplyFrame(std::string_view dataHex) {
    // The length byte counts the data alone, and the checksum is taken over length and data
    // together, so the length has to be inserted before the checksum is computed. Nine zero bytes
    // become 09, the nine zeros and F6, the same frame as kQuietState.
    std::vector<std::uint8_t> frame = FromHex(dataHex);
    frame.insert(frame.begin(), static_cast<std::uint8_t>(frame.size()));
    frame.push_back(FrameChecksum(frame));
    return ToHex(frame);
}

// Well-formed answers with zero data for blocks 7, 8 and 10, carrying 9, 14 and 10 data bytes. The
// last byte is the inverted low byte of the sum of the bytes before it: 0xFF - 0x09 = 0xF6.
const std::string kQuietState = "09 00 00 00 00 00 00 00 00 00 F6";
const std::string kQuietMeasurement = "0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F1";
const std::string kQuietAdc = "0A 00 00 00 00 00 00 00 00 00 00 F5";

// State 0x12, limit flags 0x05, alarms 0x01, inputs 0x30, outputs 75, 30, 0, 100.
const std::string kBusyState = "09 12 05 01 00 30 4B 1E 00 64 E1";
// ADC flags 0x03, ADC alarms 0x02.
const std::string kBusyAdc = "0A 00 00 00 00 03 02 00 00 00 00 F0";

// The document holds the live bytes of kBusyState and kBusyAdc.
void ExpectBusyLiveFlags(const Document& doc) {
    EXPECT_EQ(doc.Unit().Settings.UnitState, 0x12);
    EXPECT_EQ(doc.Monitoring().LiveLimitFlags, 0x05);
    EXPECT_EQ(doc.Monitoring().LiveAlarmFlags, 0x01);
    EXPECT_EQ(doc.Monitoring().LiveAdcFlags, 0x03);
    EXPECT_EQ(doc.Monitoring().LiveAdcAlarmFlags, 0x02);
}

// A request is length 1, the block code and the checksum: 01 + 07 = 08, inverted F7. The cycle
// sends them in the order 7, 8, 10 and goes no further in that period once one stays unanswered.
const std::vector<std::uint8_t> kStateRequest = FromHex("01 07 F7");
const std::vector<std::uint8_t> kMeasurementRequest = FromHex("01 08 F6");
const std::vector<std::uint8_t> kAdcRequest = FromHex("01 0A F4");

// What one failed poll shows, in order. There is no entry for lamp 10, because a plain failure
// leaves the link lamp as it was; the lamp changes when a pause starts or ends.
const std::vector<std::string> kFailureEvents = {"indicators", "text", "unit icon",
                                                 std::string("status ") + kLinkError, "sound hand"};

// Holds a document with monitoring on, a scripted line and a cycle joined to both. Members are
// built in declaration order and the cycle refers to the document, the link and the recorder, so
// it has to stay below them.
class MonitorCycleTest : public testing::Test {
protected:
    MonitorCycleTest() {
        doc.AddObserver(&shown);
        doc.Monitoring().bMonitoring = 1;
        // The unit answers the requests whose code has a frame here.
        line.SetResponder([this](const std::vector<std::uint8_t>& request, FakeLine& l) {
            // Other requests get no reply, which the cycle sees as a silent unit. The map is
            // looked up anew for each request, so a test can make a block fail or recover between
            // two polls just by changing the map.
            if (request.size() != 3 || request[0] != 0x01)
                return;
            const auto it = unit.find(request[1]);
            if (it != unit.end())
                l.QueueReply(it->second);
        });
    }

    // Makes a poll succeed with zero data. Tests then replace single frames, so that one block
    // differs from the quiet answer.
    void AnswerAll() {
        unit[7] = kQuietState;
        unit[8] = kQuietMeasurement;
        unit[10] = kQuietAdc;
    }
    void Periods(int count) {
        for (int i = 0; i < count; ++i)
            cycle.PollUnit();
    }

    SettingsStore store;
    Document doc{store};
    FakeLine line;
    BlockLink link{line};
    Recorder shown;
    MonitorCycle cycle{doc, &link, shown};
    std::map<std::uint8_t, std::string> unit;
};

// Follows one successful poll from the bytes on the line to the sample, the live flags and the
// events. Block 7 gives state, flags, inputs and outputs, block 8 the measured words, block 10 the
// ADC flags.
TEST_F(MonitorCycleTest, APolledSampleIsDecodedAsReceived) {
    unit[7] = kBusyState;
    // Words are signed and little-endian: 90 01 is 0x0190 = 400, 60 FF is 0xFF60 = -160. Word 4,
    // FF 7F, is filled with 32767 so that a wrong index would be noticed. Words 5 and 6 are 1632
    // and -64.
    unit[8] = "0E 90 01 20 03 B0 04 60 FF FF 7F 60 06 C0 FF 87";
    unit[10] = kBusyAdc;
    doc.Monitoring().iCurTime = 17;
    // One retry is left so that the refill to 3, the default, can be seen after the success.
    doc.Monitoring().iRetryLeft = 1;

    cycle.PollUnit();

    EXPECT_EQ(line.Writes(), (std::vector<std::vector<std::uint8_t>>{
                                 kStateRequest, kMeasurementRequest, kAdcRequest}));
    ASSERT_EQ(doc.Samples.size(), 1u);
    const DataSample& s = doc.Samples[0];
    EXPECT_EQ(s.Time, 17);
    EXPECT_EQ(s.TankTemp, 400);           // word 0 (index 0)
    EXPECT_EQ(s.DephTemp, 800);           // word 1
    EXPECT_EQ(s.ColTemp, 1200);           // word 2
    EXPECT_EQ(s.ResTemp, -160);           // word 3
    EXPECT_FLOAT_EQ(s.TankPress, 0.81f);  // (1632 - 41 * 32) * 0.081 / 32
    EXPECT_FLOAT_EQ(s.ResAdc, -2.0f);     // -64 * 1.0 / 32
    EXPECT_EQ(s.Inputs, 0x30);
    EXPECT_EQ(s.TankPwm, 75);
    EXPECT_EQ(s.ValvePwm, 30);
    EXPECT_EQ(s.ResPwm3, 0);
    EXPECT_EQ(s.ResPwm4, 100);
    EXPECT_EQ(cycle.LastSample(), s);

    ExpectBusyLiveFlags(doc);
    EXPECT_EQ(doc.Monitoring().bLinkOk, 1);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 3);
    EXPECT_EQ(doc.Samples.size(), 1u);

    // The order is part of the check: state displays first, then the two lamps, then the new row
    // and the redraw, and the sound last. Here the alarm bytes are set, which gives the hand
    // sound.
    EXPECT_EQ(shown.Take(),
              (std::vector<std::string>{"indicators", "unit icon", "text", "lamp 10=1", "lamp 11=5",
                                        "append 17", "invalidate", "sound hand"}));
}

// The four temperatures are not tied to fixed positions: each takes the word its own index setting
// names. An index of 7 or more lies past the seven words and must yield 0 instead of reading
// beyond the block.
TEST_F(MonitorCycleTest, ThermometerIndexPicksAWordOfTheMeasurementBlock) {
    AnswerAll();
    // Words 0..6 hold 100, 200, ... 700.
    unit[8] = "0E 64 00 C8 00 2C 01 90 01 F4 01 58 02 BC 02 FA";
    struct Case {
        std::uint8_t index;
        std::int16_t word;
    };
    // 4 is the word the program does not use, 5 and 6 the ADC words; past the
    // block there is nothing to read.
    const Case cases[] = {{0, 100}, {1, 200}, {2, 300}, {3, 400}, {4, 500},
                          {5, 600}, {6, 700}, {7, 0},   {200, 0}, {255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        doc.Unit().Settings.TankThermIndex = c.index;
        doc.Unit().Settings.DephThermIndex = c.index;
        doc.Unit().Settings.ColThermIndex = c.index;
        doc.Unit().Settings.ResThermIndex = c.index;
        cycle.PollUnit();
        const DataSample& s = doc.Samples.back();
        EXPECT_EQ(s.TankTemp, c.word);
        EXPECT_EQ(s.DephTemp, c.word);
        EXPECT_EQ(s.ColTemp, c.word);
        EXPECT_EQ(s.ResTemp, c.word);
    }
}

std::vector<int> SampleTimes(const Document& doc) {
    std::vector<int> times;
    for (const DataSample& s : doc.Samples)
        times.push_back(s.Time);
    return times;
}

// A sample's time is the tick count before its tick. With period 5 the polls fall on ticks 5, 10
// and 15, giving times 4, 9 and 14, and tick 16 adds nothing. A period of zero or below works like
// 1.
TEST_F(MonitorCycleTest, TicksPollOncePerPeriodAndSamplesCarryThePreviousTickCount) {
    struct Case {
        int period;
        int ticks;
        std::vector<int> times;
    };
    const Case cases[] = {
        {1, 4, {0, 1, 2, 3}}, {5, 16, {4, 9, 14}}, {2, 5, {1, 3}},
        {0, 3, {0, 1, 2}},    {-4, 3, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Document d(store);
        d.Monitoring().TimerPeriod = c.period;
        d.Monitoring().bMonitoring = 1;
        // No link is needed here, because test data never touches the line.
        MonitorCycle testData(d, nullptr, shown);
        testData.bTestData = true;
        for (int i = 0; i < c.ticks; ++i)
            testData.Tick();
        EXPECT_EQ(SampleTimes(d), c.times);
        EXPECT_EQ(d.Monitoring().iCurTime, c.ticks);
    }
}

// Ticks that came due at once (a stopped process, a sleeping machine) are all
// counted and poll once: the next sample's time jumps over the gap.
TEST_F(MonitorCycleTest, TicksDueAtOncePollOnceAndTheTimeJumpsOverThem) {
    struct Case {
        int period;
        std::vector<long long> ticks;  // given to one Tick each
        std::vector<int> times;
    };
    // Second row: the first tick polls at time 0, the 40 ticks raise the count from 1 to 41 and
    // poll once with time 40, and five single ticks later the next sample has time 45. Third row:
    // after the poll at time 2 the surplus ticks are dropped, so 0 ticks and then 1 tick do not
    // fill a period of 2.
    const Case cases[] = {
        {1, {1, 1, 60, 1}, {0, 1, 61, 62}},
        {5, {1, 40, 1, 1, 1, 1, 1}, {0, 40, 45}},
        {2, {3, 0, 1}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        Document d(store);
        d.Monitoring().TimerPeriod = c.period;
        d.Monitoring().bMonitoring = 1;
        // The counter already holds a full period, so the first Tick is due whatever the period
        // is.
        d.Monitoring().iPeriodTicks = c.period;  // the first tick polls at once
        MonitorCycle testData(d, nullptr, shown);
        testData.bTestData = true;
        long long all = 0;
        for (long long ticks : c.ticks) {
            testData.Tick(ticks);
            all += ticks;
        }
        EXPECT_EQ(SampleTimes(d), c.times);
        EXPECT_EQ(d.Monitoring().iCurTime, all);
    }
}

// Seven ticks with period 5 leave the counter two ticks into the second period. The reset has to
// discard those along with samples and time, and also make the next tick due, so polls fall on
// ticks 1, 6 and 11 after it.
TEST_F(MonitorCycleTest, AfterResetTheNextTickPollsAtOnceWithTimeZero) {
    AnswerAll();
    doc.Monitoring().TimerPeriod = 5;
    for (int i = 0; i < 7; ++i)
        cycle.Tick();
    ASSERT_EQ(SampleTimes(doc), (std::vector<int>{4}));

    doc.ResetHistory();
    for (int i = 0; i < 11; ++i)
        cycle.Tick();
    EXPECT_EQ(SampleTimes(doc), (std::vector<int>{0, 5, 10}));

    // Even a period of INT_MAX ticks is due at once after a reset.
    doc.Monitoring().TimerPeriod = INT_MAX;
    doc.ResetHistory();
    cycle.Tick();
    // The second tick must add nothing, as the following poll is INT_MAX ticks away.
    cycle.Tick();
    EXPECT_EQ(SampleTimes(doc), (std::vector<int>{0}));
}

// With nothing in the map, a poll ends at the first request. The retries are used up one per
// period, the pause then passes without sending, and the period that ends the pause polls again
// and counts as the first of the new retries. With 3 retries and 10 pause periods that reads FFF,
// ten P, RFF.
TEST_F(MonitorCycleTest, DeadUnitFailsThenPausesAndTriesAgain) {
    // F: a failed period; P: a pause period; R: the pause ends and the poll fails.
    const std::string pause(10, 'P');
    struct Case {
        const char* what;
        int retryNum, pauseNum;
        std::string periods;
    };
    // With no pause the retries still come in groups: for 2 retries each third, fifth and seventh
    // period resets the link lamp before it polls. A negative pause count behaves like 0.
    const Case cases[] = {
        {"defaults", 3, 10, "FFF" + pause + "RFF" + pause + "RFF" + pause + "R"},
        {"no pause", 2, 0, "FFRFRFRF"},
        // Only the settings store can hold it; it must not pause for ever.
        {"a pause below zero", 2, -3, "FFRFRFRF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.Monitoring().MonRetryNum = c.retryNum;
        doc.Monitoring().MonRetryPauseNum = c.pauseNum;
        // The counters live in the document and carry over from the case before, so they are set
        // together with the limits they count down from.
        doc.Monitoring().iRetryLeft = c.retryNum;
        doc.Monitoring().iPauseLeft = c.pauseNum;
        shown.Take();
        for (std::size_t period = 0; period < c.periods.size(); ++period) {
            SCOPED_TRACE("period " + std::to_string(period + 1));
            const std::size_t writesBefore = line.Writes().size();
            cycle.PollUnit();
            std::vector<std::string> events;
            switch (c.periods[period]) {
                case 'P':
                    events = {"lamp 10=2"};
                    break;
                // Ending the pause puts the link lamp out first, then the same period goes on to a
                // full failed poll; the fallthrough joins both event lists.
                case 'R':
                    events = {"lamp 10=0"};
                    [[fallthrough]];
                case 'F':
                    events.insert(events.end(), kFailureEvents.begin(), kFailureEvents.end());
                    break;
            }
            EXPECT_EQ(shown.Take(), events);
            // A pause period must leave the line untouched. A failed one sends a single write, the
            // state request, since block 7 gets no answer.
            const std::size_t sent = c.periods[period] == 'P' ? 0 : 1;
            ASSERT_EQ(line.Writes().size(), writesBefore + sent);
            if (sent) {
                EXPECT_EQ(line.Writes().back(), kStateRequest);
            }
        }
        EXPECT_TRUE(doc.Samples.empty());
        EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    }
}

// An answered state block refills the retries before a later block fails and takes one. With 2
// retries the counter thus ends each period at 1 and no pause ever comes, even after 12 periods.
// With 1 retry it ends at 0, so the second period already pauses.
TEST_F(MonitorCycleTest, ALaterBlockFailingLeavesOneRetryUsed) {
    struct Case {
        const char* what;
        int retryNum;
        bool measurementAnswers;
        int periods;
        int pauseAt;  // first period that pauses, 0 = none
    };
    const Case cases[] = {
        {"measurement fails, 2 retries", 2, false, 12, 0},
        {"block 10 fails, 2 retries", 2, true, 12, 0},
        {"measurement fails, 3 retries", 3, false, 12, 0},
        {"measurement fails, 1 retry", 1, false, 3, 2},
        {"block 10 fails, 1 retry", 1, true, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit.clear();
        unit[7] = kQuietState;
        if (c.measurementAnswers)
            unit[8] = kQuietMeasurement;
        doc.Monitoring().MonRetryNum = c.retryNum;
        doc.Monitoring().iRetryLeft = c.retryNum;
        // Longer than the periods tested after a pause starts, so the short cases stay in the
        // pause to their end.
        doc.Monitoring().iPauseLeft = 10;
        shown.Take();
        for (int period = 1; period <= c.periods; ++period) {
            SCOPED_TRACE(period);
            cycle.PollUnit();
            const std::vector<std::string> events = shown.Take();
            if (c.pauseAt != 0 && period >= c.pauseAt) {
                EXPECT_EQ(events, (std::vector<std::string>{"lamp 10=2"}));
            } else {
                EXPECT_EQ(events, kFailureEvents);
                EXPECT_EQ(doc.Monitoring().iRetryLeft, c.retryNum - 1);
            }
        }
        EXPECT_TRUE(doc.Samples.empty());
    }
}

// Two failed ticks in the middle must not add rows or touch the last sample. The tick count still
// runs, so the times are 0 and 3 and the gap stays visible in the history.
TEST_F(MonitorCycleTest, AFailedPeriodKeepsTheLastValuesAndTimeShowsTheGap) {
    unit[7] = kBusyState;
    unit[8] = kQuietMeasurement;
    unit[10] = kBusyAdc;
    cycle.Tick();
    ASSERT_EQ(doc.Samples.size(), 1u);
    const DataSample first = cycle.LastSample();
    shown.Take();

    unit.erase(8);
    cycle.Tick();
    cycle.Tick();
    EXPECT_EQ(doc.Samples.size(), 1u);
    EXPECT_EQ(cycle.LastSample(), first);
    ExpectBusyLiveFlags(doc);
    EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    // Neither the link lamp nor the spinner moves.
    for (const std::string& event : shown.Take())
        EXPECT_EQ(event.rfind("lamp", 0), std::string::npos);

    unit[8] = kQuietMeasurement;
    cycle.Tick();
    EXPECT_EQ(SampleTimes(doc), (std::vector<int>{0, 3}));
    // Counts successful polls, not ticks: two out of four here.
    EXPECT_EQ(cycle.ActivityCounter(), 2);
}

// The ticks go on counting while monitoring is off, but each one merely marks the link as down and
// refreshes the displays. The retry and pause counters keep their values, shown by the 0 and 4 set
// here.
TEST_F(MonitorCycleTest, MonitoringOffMakesNoSampleAndSendsNothing) {
    for (bool testData : {false, true}) {
        SCOPED_TRACE(testData);
        AnswerAll();
        cycle.bTestData = testData;
        doc.Monitoring().bMonitoring = 0;
        doc.Monitoring().bLinkOk = 1;
        doc.Monitoring().iRetryLeft = 0;
        doc.Monitoring().iPauseLeft = 4;
        for (int i = 0; i < 3; ++i)
            cycle.Tick();
        EXPECT_TRUE(doc.Samples.empty());
        EXPECT_TRUE(line.Writes().empty());
        EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
        EXPECT_EQ(doc.Monitoring().iRetryLeft, 0);
        EXPECT_EQ(doc.Monitoring().iPauseLeft, 4);
        // Both passes share one document and the time is not reset between them: 3 ticks, then 6.
        EXPECT_EQ(doc.Monitoring().iCurTime, testData ? 6 : 3);
        const std::vector<std::string> off = {"lamp 10=3", "text", "unit icon", "indicators"};
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), off.begin(), off.end());
        EXPECT_EQ(shown.Take(), expected);
    }
}

// Switching monitoring off while a poll is on the line: its answer adds no
// row, no lamp and no sound when it comes.
TEST_F(MonitorCycleTest, APollAnsweredAfterMonitoringWasSwitchedOffIsDropped) {
    // Keeps jobs instead of running them, so the test decides when the line work happens and when
    // its result is delivered. That stands in for a worker thread without any real timing.
    struct HeldJobs : UnitJobRunner {
        void Run(UnitJob job) override { jobs.push_back(std::move(job)); }
        bool Busy() const override { return !jobs.empty(); }
        std::vector<UnitJob> jobs;
    } held;
    AnswerAll();
    unit[7] = kBusyState;  // alarms, so a sound would play
    MonitorCycle onThread{doc, held, shown};
    onThread.PollUnit();
    ASSERT_EQ(1u, held.jobs.size());
    // Drops whatever starting the poll has shown; the later check concerns the answer alone.
    shown.Take();
    doc.Monitoring().bMonitoring = 0;
    doc.Monitoring().bLinkOk = 0;
    SilentProgress progress;
    // The work part does get good answers from the line. So it is the done part that has to look
    // at the monitoring flag again and throw the result away.
    held.jobs.front().work(link, progress);
    held.jobs.front().done();
    EXPECT_TRUE(doc.Samples.empty());
    EXPECT_EQ(std::vector<std::string>{}, shown.Take());
    EXPECT_EQ(0, doc.Monitoring().bLinkOk);
    // The job is still in the runner's list, so this state belongs to the cycle itself and has to
    // be cleared even when the result is dropped.
    EXPECT_FALSE(onThread.PollInFlight());
}

// At time 0 the sines are 0 and leave the base values, for example 10 * 16 = 160 for the tank.
// Only the upper four input bits depend on the seed. Empty retry and pause counters must not hold
// up test data, nor be changed by it.
TEST_F(MonitorCycleTest, TestDataAtTimeZeroNeedsNoUnit) {
    cycle.bTestData = true;
    doc.Monitoring().iRetryLeft = 0;
    doc.Monitoring().iPauseLeft = 0;
    std::set<int> inputs;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        doc.Monitoring().iCurTime = 0;
        cycle.SeedRandom(seed);
        cycle.PollUnit();
        const DataSample& s = doc.Samples.back();
        EXPECT_EQ(s.Time, 0);
        EXPECT_EQ(s.TankTemp, 160);
        EXPECT_EQ(s.DephTemp, 320);
        EXPECT_EQ(s.ColTemp, 480);
        EXPECT_EQ(s.ResTemp, 640);
        EXPECT_EQ(s.TankPress, 1.0f);
        EXPECT_EQ(s.ResAdc, 0.0f);
        EXPECT_EQ(s.TankPwm, 50);
        EXPECT_EQ(s.ValvePwm, 50);
        EXPECT_EQ(s.ResPwm3, 50);
        EXPECT_EQ(s.ResPwm4, 50);
        EXPECT_EQ(s.Inputs & 0x0F, 0);
        // Only the reserve thermometer is above the default limit of 500.
        EXPECT_EQ(doc.Monitoring().LiveLimitFlags, s.Inputs | 0x08);
        EXPECT_EQ(doc.Monitoring().LiveAdcFlags, 0);
        EXPECT_EQ(doc.Monitoring().LiveAlarmFlags, 0);
        EXPECT_EQ(doc.Monitoring().LiveAdcAlarmFlags, 0);
        EXPECT_EQ(doc.Monitoring().bLinkOk, 1);
        inputs.insert(s.Inputs);
    }
    // Twenty seeds must give at least two different input patterns, or the seed would have no
    // effect.
    EXPECT_GT(inputs.size(), 1u);
    EXPECT_EQ(line.WriteCalls(), 0u);
    EXPECT_EQ(line.ReadCalls(), 0u);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 0);
    EXPECT_EQ(doc.Monitoring().iPauseLeft, 0);
}

// Just the inputs are compared, as they are the random part. The time runs on from the first run
// to the second, so the curve values differ between the two.
TEST_F(MonitorCycleTest, TestDataFromTheSameSeedRepeats) {
    cycle.bTestData = true;
    auto run = [&](std::uint32_t seed) {
        cycle.SeedRandom(seed);
        std::vector<int> inputs;
        for (int i = 0; i < 8; ++i) {
            cycle.Tick();
            inputs.push_back(cycle.LastSample().Inputs);
        }
        return inputs;
    };
    EXPECT_EQ(run(42), run(42));
}

TEST_F(MonitorCycleTest, TestDataFollowsTheSineCurves) {
    cycle.bTestData = true;
    // The curves divide the time by 10, 20, 5 and 30. Results are cut to whole numbers, not
    // rounded: 239.8 is stored as 239 and 55.6 as 55.
    doc.Monitoring().iCurTime = 15;  // sin(1.5), sin(0.75), sin(3), sin(0.5)
    cycle.PollUnit();
    const DataSample& s = cycle.LastSample();
    EXPECT_EQ(s.Time, 15);
    EXPECT_EQ(s.TankTemp, 239);  // (0.99749 * 5 + 10) * 16 = 239.8
    EXPECT_EQ(s.ResTemp, 719);
    EXPECT_FLOAT_EQ(s.TankPress, static_cast<float>(std::sin(0.75) * 0.5 + 1.0));
    EXPECT_FLOAT_EQ(s.ResAdc, static_cast<float>(std::sin(0.75) * 0.5));
    EXPECT_EQ(s.TankPwm, 55);   // sin(3) * 40 + 50 = 55.6
    EXPECT_EQ(s.ValvePwm, 89);  // 89.9
    EXPECT_EQ(s.ResPwm3, 77);   // 77.3
    EXPECT_EQ(s.ResPwm4, 69);   // 69.2
}

// In test mode the program itself compares the values with the limits. A flag needs a value
// strictly above its limit, so 160 against 160 stays clear and against 159 is set. The inversion
// masks are applied before the flags are stored: 0x08 with mask 0x09 becomes 0x01.
TEST_F(MonitorCycleTest, TestDataLimitChecksAndInversion) {
    struct Case {
        const char* what;
        std::int16_t tank, deph, col, res, press, resAdc;
        std::uint8_t invert, adcInvert;
        std::uint8_t limitBits, adcBits;  // low nibble of LiveLimitFlags, LiveAdcFlags
    };
    // At t = 0 the temperatures are 160, 320, 480, 640, TankPress 1.0, ResAdc 0.0.
    const Case cases[] = {
        {"defaults", 500, 500, 500, 500, 500, 510, 0, 0, 0x08, 0x00},
        {"strictly above", 160, 320, 480, 640, 500, 510, 0, 0, 0x00, 0x00},
        {"one below each", 159, 319, 479, 639, 500, 510, 0, 0, 0x0F, 0x00},
        {"pressure limit 0.972", 500, 500, 500, 500, 53, 510, 0, 0, 0x08, 0x01},
        {"pressure limit 1.053", 500, 500, 500, 500, 54, 510, 0, 0, 0x08, 0x00},
        {"reserve ADC limit -1", 500, 500, 500, 500, 500, -1, 0, 0, 0x08, 0x02},
        {"reserve ADC limit 0", 500, 500, 500, 500, 500, 0, 0, 0, 0x08, 0x00},
        {"inverted", 500, 500, 500, 500, 500, 510, 0x09, 0x02, 0x01, 0x02},
    };
    cycle.bTestData = true;
    cycle.SeedRandom(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockSettings& s = doc.Unit().Settings;
        s.TankTempMax = c.tank;
        s.DephTempMax = c.deph;
        s.ColTempMax = c.col;
        s.ResTempMax = c.res;
        // The limit is a raw number converted like the measured pressure: (53 - 41) * 0.081 =
        // 0.972 lies below the 1.0 of time 0 and sets bit 0, while 54 gives 1.053 and does not.
        s.TankPressMax = c.press;
        s.ResAdcMax = c.resAdc;
        s.InvertFlags = c.invert;
        s.AdcInvertFlags = c.adcInvert;
        doc.Monitoring().iCurTime = 0;
        cycle.PollUnit();
        EXPECT_EQ(doc.Monitoring().LiveLimitFlags & 0x0F, c.limitBits);
        // The upper four bits are the random inputs passed through the same inversion, so they are
        // compared with the sample and not with a constant.
        EXPECT_EQ(doc.Monitoring().LiveLimitFlags & 0xF0,
                  (cycle.LastSample().Inputs ^ c.invert) & 0xF0);
        EXPECT_EQ(doc.Monitoring().LiveAdcFlags, c.adcBits);
    }
}

// In test mode the cycle also plays the unit's part and works out the alarms and the state byte.
// Bit 4 follows whether StopEnable is nonzero, whichever bit is set there. Bit 0 is set by an
// alarm with stop enabled or by the countdown, and cleared otherwise. Other bits stay: 0x40
// remains 0x40, and 0x12 becomes 0x03 with bit 1 kept.
TEST_F(MonitorCycleTest, TestDataAlarmsAndTheUnitStopState) {
    struct Case {
        const char* what;
        std::uint32_t stopEnable;
        std::uint8_t alarmMask, signalMask;
        int stoppedByTimer;
        std::uint8_t stateBefore, stateAfter;
        std::uint8_t alarms;
        const char* sound;
    };
    // With the default limits bit 3 (reserve thermometer) is always set.
    const Case cases[] = {
        {"alarm with stop enabled", 0x10, 0x08, 0, 0, 0x00, 0x11, 0x08, "sound hand"},
        {"stop on bit 5 only", 0x20, 0x08, 0, 0, 0x00, 0x11, 0x08, "sound hand"},
        {"alarm without stop", 0, 0x08, 0, 0, 0x11, 0x00, 0x08, "sound hand"},
        {"stop enabled, no alarm", 0x10, 0x01, 0, 0, 0x01, 0x10, 0x00, nullptr},
        {"countdown stop", 0, 0, 0, 1, 0x12, 0x03, 0x00, nullptr},
        {"signal only", 0, 0, 0x08, 0, 0x40, 0x40, 0x00, "sound exclamation"},
    };
    cycle.bTestData = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.Unit().Settings.StopEnable = c.stopEnable;
        doc.Unit().Settings.AlarmFlags = c.alarmMask;
        doc.Unit().Settings.SignalFlags = c.signalMask;
        doc.Countdown().bStoppedByTimer = c.stoppedByTimer;
        doc.Unit().Settings.UnitState = c.stateBefore;
        doc.Monitoring().iCurTime = 0;
        shown.Take();
        cycle.PollUnit();
        EXPECT_EQ(doc.Unit().Settings.UnitState, c.stateAfter);
        // The masks in the table have no upper bits, so the random inputs cannot raise an alarm
        // here.
        EXPECT_EQ(doc.Monitoring().LiveAlarmFlags & 0x0F, c.alarms);
        EXPECT_EQ(doc.Monitoring().LiveAdcAlarmFlags, 0);
        const std::vector<std::string> events = shown.Take();
        if (c.sound == nullptr) {
            // A sound would come after the redraw, so the redraw being last proves that none was
            // played.
            EXPECT_EQ(events.back(), "invalidate");
        } else {
            EXPECT_EQ(events.back(), c.sound);
        }
    }
}

// With a real unit the alarm bytes it sends decide the hand sound, and the stored flags combined
// with the signal masks decide the exclamation. An alarm wins over a signal. Flags 0x05 with
// signal mask 0x0A have no bit in common and stay silent. An inverted bit that was received as 0
// makes no sound either.
TEST_F(MonitorCycleTest, SoundFollowsTheStoredFlagsWithoutInversion) {
    struct Case {
        const char* what;
        const char* limit;  // state byte 1
        const char* alarm;  // state byte 2
        const char* adc;    // block 10 byte 4
        const char* adcAlarm;
        std::uint8_t signal, adcSignal, invert, adcInvert;
        const char* sound;
    };
    const Case cases[] = {
        {"alarm", "00", "04", "00", "00", 0, 0, 0, 0, "sound hand"},
        {"ADC alarm", "00", "00", "00", "01", 0, 0, 0, 0, "sound hand"},
        {"alarm beats signal", "01", "01", "00", "00", 0x01, 0, 0, 0, "sound hand"},
        {"signal match", "05", "00", "00", "00", 0x04, 0, 0, 0, "sound exclamation"},
        {"ADC signal match", "00", "00", "02", "00", 0, 0x02, 0, 0, "sound exclamation"},
        {"flags without signal", "05", "00", "03", "00", 0x0A, 0x04, 0, 0, nullptr},
        {"nothing set", "00", "00", "00", "00", 0xFF, 0xFF, 0, 0, nullptr},
        {"inversion not applied", "00", "00", "00", "00", 0x01, 0x01, 0x01, 0x01, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unit[7] = ReplyFrame(std::string("00 ") + c.limit + " " + c.alarm + " 00 00 00 00 00 00");
        unit[8] = kQuietMeasurement;
        unit[10] =
            ReplyFrame(std::string("00 00 00 00 ") + c.adc + " " + c.adcAlarm + " 00 00 00 00");
        doc.Unit().Settings.SignalFlags = c.signal;
        doc.Unit().Settings.AdcSignalFlags = c.adcSignal;
        doc.Unit().Settings.InvertFlags = c.invert;
        doc.Unit().Settings.AdcInvertFlags = c.adcInvert;
        shown.Take();
        cycle.PollUnit();
        // Stops the case if a built frame was not accepted, since the events of a failed poll say
        // nothing about the sound choice.
        ASSERT_EQ(doc.Monitoring().bLinkOk, 1);
        const std::vector<std::string> events = shown.Take();
        EXPECT_EQ(events.back(), c.sound ? c.sound : "invalidate");
    }
}

TEST_F(MonitorCycleTest, ActivityLampTurnsOneStepPerSample) {
    cycle.bTestData = true;
    std::vector<std::string> spinner;
    for (int i = 0; i < 6; ++i) {
        cycle.Tick();
        for (const std::string& e : shown.Take()) {
            if (e.rfind("lamp 11=", 0) == 0)
                spinner.push_back(e.substr(8));
        }
    }
    // The lamp state is 4 plus the sample count modulo 4, and the count is raised before it is
    // shown. The first sample therefore gives 5 and the fourth wraps to 4.
    EXPECT_EQ(spinner, (std::vector<std::string>{"5", "6", "7", "4", "5", "6"}));
    EXPECT_EQ(cycle.ActivityCounter(), 6);
}

// A null link is allowed and counts as a failed poll: it shows the usual failure and takes one of
// the three default retries.
TEST_F(MonitorCycleTest, WithoutALinkARealPollFails) {
    MonitorCycle noLink(doc, nullptr, shown);
    noLink.PollUnit();
    EXPECT_EQ(shown.Take(), kFailureEvents);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 2);
}

TEST_F(MonitorCycleTest, ALineSettingThePortRefusesIsNamedInTheFailureMessage) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    Rs232Port port(store);
    port.DeviceName = pty.Path();
    // The value 1 stands for one and a half stop bits, as the expected message says, and the port
    // refuses it before anything is sent.
    port.NumStopBits = 1;
    BlockLink portLink(port);
    MonitorCycle onPort(doc, &portLink, shown);

    onPort.PollUnit();
    const std::string refused =
        std::string(kLinkError) + ": " + pty.Path().toStdString() +
        ": драйвер не принял сохранённые настройки линии (BaudRate=9600, bParityCheck=0, "
        "ParityType=0, NumStopBits=1): полтора стоповых бита здесь не поддерживаются";
    EXPECT_EQ(shown.Take(), (std::vector<std::string>{"indicators", "text", "unit icon",
                                                      "status " + refused, "sound hand"}));
    // Nothing may have reached the other end of the pty, as the refusal comes before the first
    // request.
    EXPECT_TRUE(pty.Pending().empty());

    // With a setting the line takes, a unit that does not answer is only that.
    port.NumStopBits = 2;
    onPort.PollUnit();
    std::vector<std::string> silent = kFailureEvents;
    for (std::string& event : silent) {
        if (event == "status " + std::string(kLinkError))
            event += ": " + pty.Path().toStdString() + ": блок не отвечает";
    }
    EXPECT_EQ(shown.Take(), silent);
}

// Adds a log file in a temporary directory. The path is built from the directory, so it must be
// declared after it, and the log is destroyed before the directory is removed.
class MonitorLogTest : public MonitorCycleTest {
protected:
    QString ReadLog() const { return QString::fromLatin1(FileBytes(path)); }

    QTemporaryDir dir;
    QString path = dir.filePath("run.txt");
    ParamTable table;
    DataLog log;
};

// Both switches in the document must be on for a line to be written. The file is read right after
// each tick, so a line has to reach it within that tick and not wait in a buffer.
TEST_F(MonitorLogTest, ALineIsWrittenPerSampleOnlyWhileOpenAndSwitchedOn) {
    ASSERT_TRUE(log.Open(path, table)) << log.LastError().toStdString();
    doc.Log().LogFile = &log;
    cycle.bTestData = true;
    struct Case {
        int open, output;
        bool written;
    };
    const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + std::to_string(c.output));
        doc.Log().bLogOpen = c.open;
        doc.Log().bLogOutput = c.output;
        const int linesBefore = ReadLog().count('\n');
        cycle.Tick();
        EXPECT_EQ(ReadLog().count('\n'), linesBefore + (c.written ? 1 : 0));
        if (c.written) {
            EXPECT_TRUE(ReadLog().endsWith(FormatLogLine(cycle.LastSample(), table) + "\n"));
        }
    }
    // Clearing bLogOpen in the document just stops the writing; the cycle does not close the file
    // for it.
    EXPECT_TRUE(log.IsOpen());
}

// A failed write must close the log and be reported once, while samples keep coming. The second
// tick under the limit finds the log closed and so adds no second message.
TEST_F(MonitorLogTest, ALineThatCannotBeWrittenClosesTheLog) {
    ASSERT_TRUE(log.Open(path, table)) << log.LastError().toStdString();
    doc.Log().LogFile = &log;
    doc.Log().bLogOpen = 1;
    doc.Log().bLogOutput = 1;
    cycle.bTestData = true;
    cycle.Tick();
    const QString written = ReadLog();
    shown.Take();

    {
        // No byte more fits in the file.
        FileSizeLimit full(static_cast<rlim_t>(written.size()));
        ASSERT_TRUE(full.Active());
        cycle.Tick();
        cycle.Tick();
    }

    const std::vector<std::string> events = shown.Take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "log failed"), 1);
    EXPECT_FALSE(shown.logMessage.isEmpty());
    EXPECT_EQ(doc.Log().bLogOpen, 0);
    EXPECT_FALSE(log.IsOpen());
    // No part of the failed line may be left behind in the file.
    EXPECT_EQ(ReadLog(), written);
    // Monitoring goes on.
    EXPECT_EQ(doc.Samples.size(), 3u);
}

}  // namespace

/*
 * Exercises the document as the owner of settings, sample history and the list of observers.
 * Construction reads four integers from the store, replaces unusable ones by defaults and writes
 * the result back. After that, appended samples go into the history and are reported to the
 * observers, and ResetHistory empties the history, resets the counters and rewinds the time axis
 * together with the view. A recording observer logs these calls as strings, so the tests can check
 * their order as well as their effect.
 */
#include "model/Document.h"
#include "graphview/GraphViewState.h"
#include "model/CountdownState.h"
#include "model/DocumentObserver.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "platform/Clock.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace keys::settings;

// Ties a key of the store to the document field it fills. The accessor returns a reference so one
// table serves fields in different parts of the document, and both ends of the range are allowed
// values.
struct StoredKey {
    const char* name;
    int& (*value)(Document&);
    int def;
    int min;
    int max;
};

// The longest time axis is a year in seconds, 31536000. Zero is allowed there but not for the
// other three keys, which start at 1.
const StoredKey kStoredKeys[] = {
    {kMaxTime, [](Document& d) -> int& { return d.GraphView().iMaxTime; }, 50000, 0,
     365 * 24 * 3600},
    {kTimerPeriod, [](Document& d) -> int& { return d.Monitoring().TimerPeriod; }, 1, 1, 256},
    {kMonRetryNum, [](Document& d) -> int& { return d.Monitoring().MonRetryNum; }, 3, 1, 100},
    {kMonRetryPauseNum, [](Document& d) -> int& { return d.Monitoring().MonRetryPauseNum; }, 10, 1,
     256},
};

TEST(DocumentConstruction, EmptyStoreGivesDefaultsAndWritesThemBack) {
    // The document takes the log's start time from the clock while it is constructed, so the time
    // has to be fixed before that. It is released straight afterwards, before any check can end
    // the test.
    platform_clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    SettingsStore store;
    Document doc(store);
    platform_clock::Reset();

    for (const StoredKey& key : kStoredKeys) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(key.value(doc), key.def);
        EXPECT_EQ(store.ReadInt(kSection, key.name), key.def);
    }
    // The counters of what is left start full, at the defaults of MonRetryNum and
    // MonRetryPauseNum.
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 3);
    EXPECT_EQ(doc.Monitoring().iPauseLeft, 10);

    EXPECT_EQ(doc.Monitoring().bMonitoring, 0);
    EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    EXPECT_EQ(doc.Monitoring().iPeriodTicks, 0);
    EXPECT_EQ(doc.Monitoring().iCurTime, 0);
    EXPECT_TRUE(doc.Samples.empty());
    EXPECT_EQ(doc.Samples.size(), 0u);
    EXPECT_EQ(doc.Log().bLogOpen, 0);
    EXPECT_EQ(doc.Log().bLogOutput, 0);
    EXPECT_EQ(doc.Log().LogFileName, "DataLog");
    EXPECT_EQ(doc.Log().LogFile, nullptr);
    EXPECT_EQ(doc.Log().LogStartTime, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(doc.Log().CommentsFileName, "Comments");
    EXPECT_EQ(doc.Countdown().bTimerStop, 0);
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 0);
    EXPECT_EQ(doc.GraphView().iMinTime, 0);
    EXPECT_EQ(doc.GraphView().iHLineDiv, 10);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
    EXPECT_EQ(doc.GraphView().iCurGraph, 0);
    for (int g = 0; g < GraphViewState::kGraphCount; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(doc.GraphView().dGraphMin[g], -1000.0);
        EXPECT_EQ(doc.GraphView().dGraphMax[g], 1000.0);
        EXPECT_EQ(doc.GraphView().iVLineDiv[g], 100);
        // The four numbers are nMin, nMax, nPage and nPos. Here the page is as large as the range.
        EXPECT_EQ(doc.GraphView().GraphVScroll[g], (ScrollState{0, 30000, 30000, 0}));
    }
    EXPECT_EQ(doc.GraphView().TimeHScroll, (ScrollState{0, 10000, 10, 0}));
    EXPECT_EQ(doc.GraphView().bShowGrid, 1);
    EXPECT_EQ(doc.GraphView().bAutoScaleX, 0);
    EXPECT_EQ(doc.GraphView().bKeepWidth, 0);
    EXPECT_EQ(doc.Unit().Settings, BlockSettings{});
}

// Values within their ranges are used; -1 counts as missing; a value outside
// its range (an "iMaxTime" of INT_MAX included) takes its default with one
// message naming it.
TEST(DocumentConstruction, StoredValuesAreUsedWithinTheirRanges) {
    // The same number can be good for one key and bad for another: 256 fits TimerPeriod but
    // exceeds the 100 allowed for MonRetryNum, and 123456 fits iMaxTime alone.
    const int stored[] = {-1, 0, 1, 7, 100, 256, -5, 123456, INT_MAX};
    for (const int value : stored) {
        for (const StoredKey& key : kStoredKeys) {
            SCOPED_TRACE(std::string(key.name) + " = " + std::to_string(value));
            SettingsStore store;
            store.WriteInt(kSection, key.name, value);
            Document doc(store);
            const bool missing = value == -1;
            const bool inRange = value >= key.min && value <= key.max;
            // Missing and out of range lead to the same default and the same write-back; they
            // differ in that a missing value is not reported.
            const int expected = missing || !inRange ? key.def : value;
            EXPECT_EQ(key.value(doc), expected);
            EXPECT_EQ(store.ReadInt(kSection, key.name), expected);
            if (missing || inRange) {
                EXPECT_TRUE(doc.LoadProblems().isEmpty());
            } else {
                // Only the key under test is out of range, so a second message would mean that a
                // good value was refused.
                ASSERT_EQ(doc.LoadProblems().size(), 1);
                const QString& text = doc.LoadProblems()[0];
                EXPECT_TRUE(text.contains(QStringLiteral("%1=%2").arg(key.name).arg(value)))
                    << text.toStdString();
            }
        }
    }
}

TEST(DocumentConstruction, RetryCountersStartFromTheStoredSettings) {
    SettingsStore store;
    store.WriteInt(kSection, kMonRetryNum, 5);
    store.WriteInt(kSection, kMonRetryPauseNum, 2);
    Document doc(store);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 5);
    EXPECT_EQ(doc.Monitoring().iPauseLeft, 2);
}

// Records what the document asks of its views, in order.
class RecordingObserver : public DocumentObserver {
public:
    // The document pointer is optional and not owned. Without it the history size is not recorded.
    explicit RecordingObserver(const Document* doc = nullptr) : doc_(doc) {}

    void OnSampleAppended(const DataSample& sample) override {
        events.push_back("append " + std::to_string(sample.Time));
        if (doc_ != nullptr) {
            // The list reads the new sample from the history, so it must be there already.
            sizeAtAppend.push_back(doc_->Samples.size());
        }
    }
    void OnHistoryCleared() override { events.push_back("cleared"); }
    // Returning false stands for a view that has no time scroll bar to offer; state is then left
    // untouched, and the document has to work from its saved one.
    bool ReadTimeScroll(ScrollState& state) override {
        events.push_back("read scroll");
        if (!viewScroll)
            return false;
        state = *viewScroll;
        return true;
    }
    void ApplyTimeScroll(const ScrollState& state) override {
        events.push_back("apply scroll");
        applied = state;
    }
    void InvalidateGraph(bool erase) override {
        events.push_back(erase ? "invalidate erase" : "invalidate");
    }

    std::vector<std::string> events;
    std::vector<std::size_t> sizeAtAppend;
    // Set by a test to play the view's scroll bar; empty by default.
    std::optional<ScrollState> viewScroll;
    ScrollState applied{};

private:
    const Document* doc_;
};

DataSample SampleAt(int time) {
    DataSample s;
    s.Time = time;
    // A second field that depends on the time, so that comparing samples checks more than Time.
    s.TankTemp = static_cast<std::int16_t>(time * 3);
    return s;
}

TEST(DocumentHistory, AppendStoresTheRecordThenTellsTheList) {
    SettingsStore store;
    Document doc(store);
    RecordingObserver list(&doc);
    doc.AddObserver(&list);

    for (int t : {4, 9, 14})
        EXPECT_TRUE(doc.AppendSample(SampleAt(t)));

    EXPECT_EQ(list.events, (std::vector<std::string>{"append 4", "append 9", "append 14"}));
    // The sizes 1, 2, 3 show that each sample was already in the history when its call came. Had
    // the observers been told first, they would be 0, 1, 2.
    EXPECT_EQ(list.sizeAtAppend, (std::vector<std::size_t>{1, 2, 3}));
    ASSERT_EQ(doc.Samples.size(), 3u);
    EXPECT_EQ(doc.Samples[1], SampleAt(9));
    EXPECT_EQ(doc.Samples.size(), 3u);
}

TEST(DocumentHistory, ResetClearsTheListSetsCountersAndRewindsTheTimeAxis) {
    SettingsStore store;
    store.WriteInt(kSection, kTimerPeriod, 5);
    Document doc(store);
    RecordingObserver views(&doc);
    // Page and position differ from the document's own, so the outcome shows which parts are taken
    // from the view and which are recalculated.
    views.viewScroll = ScrollState{0, 10000, 333, 4321};
    doc.AddObserver(&views);
    for (int t = 0; t < 100; ++t)
        doc.AppendSample(SampleAt(t));
    doc.Monitoring().iCurTime = 100;
    doc.Monitoring().iPeriodTicks = 2;
    doc.GraphView().bRedrawAll = 0;
    // Drops the hundred append events, leaving only what the reset causes.
    views.events.clear();

    doc.ResetHistory();

    // The bar is read before it is applied because its limits are needed to work out the new page,
    // and the redraw is asked for last, when the data and the axis are both up to date.
    EXPECT_EQ(views.events, (std::vector<std::string>{"cleared", "read scroll", "apply scroll",
                                                      "invalidate erase"}));
    EXPECT_TRUE(doc.Samples.empty());
    // The memory is given back as well; merely clearing a vector would normally keep its capacity.
    EXPECT_EQ(doc.Samples.capacity(), 0u);
    EXPECT_EQ(doc.Samples.size(), 0u);
    EXPECT_EQ(doc.Monitoring().iCurTime, 0);
    // Restarts at TimerPeriod, which was stored as 5, and not at zero.
    EXPECT_EQ(doc.Monitoring().iPeriodTicks, 5);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
    // 10000 * 100 / 50000
    EXPECT_EQ(doc.GraphView().TimeHScroll, (ScrollState{0, 10000, 20, 0}));
    EXPECT_EQ(views.applied, doc.GraphView().TimeHScroll);
}

// The work is not skipped when there is nothing to delete: the view's position of 777 still has to
// return to 0.
TEST(DocumentHistory, ResetOnAnEmptyHistoryStillClearsAndRewinds) {
    SettingsStore store;
    Document doc(store);
    RecordingObserver views;
    views.viewScroll = ScrollState{0, 10000, 20, 777};
    doc.AddObserver(&views);

    doc.ResetHistory();

    EXPECT_EQ(views.events.front(), "cleared");
    EXPECT_EQ(doc.Samples.size(), 0u);
    EXPECT_EQ(views.applied.nPos, 0);
}

// The page is the bar's range times 100 divided by the length of the time axis. For a bar from 100
// to 1100 and times from 1000 to 3000 that is 1000 * 100 / 2000 = 50. The range and the length are
// both differences, so neither has to start at zero.
TEST(DocumentHistory, TimeScrollPageFollowsTheTimeAxisLength) {
    struct Case {
        ScrollState bar;
        int minTime, maxTime;
        int page;
    };
    const Case cases[] = {
        {{0, 10000, 10, 50}, 0, 50000, 20},
        {{0, 10000, 10, 50}, 0, 100, 10000},
        {{0, 10000, 10, 50}, 0, 30000, 33},  // truncated
        {{100, 1100, 10, 50}, 1000, 3000, 50},
        // A time axis of zero length: the page covers the whole range.
        {{0, 10000, 10, 50}, 500, 500, 10000},
        {{0, 10000, 10, 50}, 0, -20000, -50},
        // Far beyond an int: held at the largest page.
        {{INT_MIN, INT_MAX, 10, 50}, 0, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minTime) + ".." + std::to_string(c.maxTime));
        SettingsStore store;
        Document doc(store);
        RecordingObserver view;
        view.viewScroll = c.bar;
        doc.AddObserver(&view);
        // Set after construction, so the range check done on loading does not apply and even a
        // negative or zero length reaches the calculation.
        doc.GraphView().iMinTime = c.minTime;
        doc.GraphView().iMaxTime = c.maxTime;
        doc.ResetHistory();
        EXPECT_EQ(doc.GraphView().TimeHScroll.nPage, c.page);
        EXPECT_EQ(doc.GraphView().TimeHScroll.nPos, 0);
        EXPECT_EQ(doc.GraphView().TimeHScroll.nMin, c.bar.nMin);
        EXPECT_EQ(doc.GraphView().TimeHScroll.nMax, c.bar.nMax);
    }
}

// With no observer to supply a bar, the saved one gives the range: 5000 * 100 / 1000 = 500. Its
// limits stay and its position goes to 0.
TEST(DocumentHistory, WithoutAGraphViewTheSavedTimeScrollIsRewound) {
    SettingsStore store;
    Document doc(store);
    doc.GraphView().TimeHScroll = ScrollState{0, 5000, 10, 1234};
    doc.GraphView().iMaxTime = 1000;
    doc.ResetHistory();
    EXPECT_EQ(doc.GraphView().TimeHScroll, (ScrollState{0, 5000, 500, 0}));
}

TEST(DocumentObservers, RemovedAndNullObserversAreNotCalled) {
    SettingsStore store;
    Document doc(store);
    RecordingObserver kept, removed;
    doc.AddObserver(nullptr);
    doc.AddObserver(&kept);
    // Adding the same observer twice must not double its calls, hence the single "append 1"
    // expected below.
    doc.AddObserver(&kept);
    doc.AddObserver(&removed);
    doc.RemoveObserver(&removed);
    doc.AppendSample(SampleAt(1));
    doc.InvalidateGraph(false);
    EXPECT_EQ(kept.events, (std::vector<std::string>{"append 1", "invalidate"}));
    EXPECT_TRUE(removed.events.empty());
}

// The record is 25 bytes without padding: four for the time, two for each of four temperatures,
// four for each of two floats and five single bytes. 1234567 is 0x12D687, stored as 87 D6 12 00,
// and -160 is 0xFF60, stored as 60 FF.
TEST(DataSampleRecord, StoresFieldByFieldLittleEndian) {
    DataSample s;
    s.Time = 1234567;
    s.TankTemp = -160;
    s.DephTemp = 400;
    s.ColTemp = 1200;
    s.ResTemp = -1;
    s.TankPress = 1.5f;
    s.ResAdc = -0.25f;
    s.TankPwm = 0;
    s.ValvePwm = 50;
    s.ResPwm3 = 100;
    s.ResPwm4 = 255;
    s.Inputs = 0xF0;

    const DataSampleRecord record = StoreDataSample(s);
    EXPECT_EQ(ToHex(record),
              "87 D6 12 00 60 FF 90 01 B0 04 FF FF 00 00 C0 3F 00 00 80 BE 00 32 64 FF F0");
    // The negative temperatures and the byte of 255 must come back unchanged, so this also covers
    // sign handling on loading.
    EXPECT_EQ(LoadDataSample(record), s);
}

}  // namespace

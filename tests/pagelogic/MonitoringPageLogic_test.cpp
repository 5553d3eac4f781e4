/*
 * Period, retry and pause texts are checked by MonitoringPageLogic, put into the document's
 * monitoring state by Apply, and also stored by Remember. A refusal leaves the state as it was,
 * and the page goes on showing the values in effect. The last test runs a MonitorCycle on the same
 * Document to show when a changed period is felt by the polling.
 */
#include "pagelogic/MonitoringPageLogic.h"

#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

namespace k = keys::settings;
using field_exchange::Refusal;

const char kInteger[] = "Please enter an integer.";

// Gives each test its own store and document, with the monitoring state set to values that no
// default or typed text would produce by accident.
class MonitoringPageTest : public testing::Test {
protected:
    // Values in effect that differ from every text the cases type.
    void SetUp() override {
        doc.Monitoring().TimerPeriod = 4;
        doc.Monitoring().MonRetryNum = 6;
        doc.Monitoring().MonRetryPauseNum = 8;
        // No retries left with pause ticks still to go is the paused state; Apply has to replace
        // both counters to end it.
        doc.Monitoring().iRetryLeft = 0;
        doc.Monitoring().iPauseLeft = 5;
    }

    // Covers the two running counters as well as the three settings, since a refused Apply must
    // not restart the counting either.
    void ExpectDocumentKept() const {
        EXPECT_EQ(doc.Monitoring().TimerPeriod, 4);
        EXPECT_EQ(doc.Monitoring().MonRetryNum, 6);
        EXPECT_EQ(doc.Monitoring().MonRetryPauseNum, 8);
        EXPECT_EQ(doc.Monitoring().iRetryLeft, 0);
        EXPECT_EQ(doc.Monitoring().iPauseLeft, 5);
    }

    // Must stay declared before doc: members are constructed in this order and destroyed in
    // reverse, and doc is constructed from the store.
    SettingsStore store;
    Document doc{store};
};

TEST_F(MonitoringPageTest, TheFirstFieldThatFailsIsRefusedAndNothingIsApplied) {
    // A text that is no whole number gets the plain message and a number out of range gets the one
    // with the limits. The twenty-digit pause does not fit an integer, so it counts as the former.
    // The fields are checked as period, retries, pause, and only the first failure is reported.
    const struct {
        MonitoringPageLogic::Texts texts;  // period, retries, pause
        Refusal refusal;
    } cases[] = {
        {{"0", "3", "10"},
         {MonitoringPageLogic::kPeriod, "Please enter an integer between 1 and 256."}},
        {{"257", "3", "10"},
         {MonitoringPageLogic::kPeriod, "Please enter an integer between 1 and 256."}},
        {{"2", "101", "10"},
         {MonitoringPageLogic::kRetries, "Please enter an integer between 1 and 100."}},
        {{"2", "0", "10"},
         {MonitoringPageLogic::kRetries, "Please enter an integer between 1 and 100."}},
        {{"2", "3", "257"},
         {MonitoringPageLogic::kPause, "Please enter an integer between 1 and 256."}},
        {{"2", "3", "abc"}, {MonitoringPageLogic::kPause, kInteger}},
        {{"", "3", "10"}, {MonitoringPageLogic::kPeriod, kInteger}},
        {{"2.5", "3", "10"}, {MonitoringPageLogic::kPeriod, kInteger}},
        {{"2", "3x", "10"}, {MonitoringPageLogic::kRetries, kInteger}},
        {{"2", "3", "99999999999999999999"}, {MonitoringPageLogic::kPause, kInteger}},
        // The period is checked first although it is the last row of the page.
        {{"x", "x", "x"}, {MonitoringPageLogic::kPeriod, kInteger}},
        {{"1", "x", "0"}, {MonitoringPageLogic::kRetries, kInteger}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.texts[0] + "|" + c.texts[1] + "|" + c.texts[2]).toStdString());
        MonitoringPageLogic page(doc.Monitoring());
        // Check and Apply must give the same answer, so a caller may ask first without changing
        // anything.
        EXPECT_EQ(MonitoringPageLogic::Check(c.texts), c.refusal);
        EXPECT_EQ(page.Apply(c.texts, doc.Monitoring()), c.refusal);
        ExpectDocumentKept();
        EXPECT_EQ(page.Shown(), (MonitoringPageLogic::Texts{"4", "6", "8"}));
    }
}

TEST_F(MonitoringPageTest, ApplyPutsTheValuesIntoEffectAndRestartsTheRetryCounting) {
    MonitoringPageLogic page(doc.Monitoring());
    // Monitoring is paused after failures: the pause ends at once.
    EXPECT_EQ(page.Apply({" 2", "100 ", "256"}, doc.Monitoring()), std::nullopt);
    EXPECT_EQ(doc.Monitoring().TimerPeriod, 2);
    EXPECT_EQ(doc.Monitoring().MonRetryNum, 100);
    EXPECT_EQ(doc.Monitoring().MonRetryPauseNum, 256);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 100);
    EXPECT_EQ(doc.Monitoring().iPauseLeft, 256);
    EXPECT_EQ(page.Shown(), (MonitoringPageLogic::Texts{"2", "100", "256"}));
    // Applying is not storing.
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 1);
}

TEST_F(MonitoringPageTest, RememberStoresTheValuesInEffectEvenWhenAFieldIsRefused) {
    MonitoringPageLogic page(doc.Monitoring());
    // Only the retries are wrong, but the good period \"2\" is dropped too: the store receives 4,
    // 6 and 8 from the document, not a mix of old and typed values.
    EXPECT_EQ(page.Remember({"2", "101", "7"}, doc.Monitoring(), store)->field,
              MonitoringPageLogic::kRetries);
    ExpectDocumentKept();
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 4);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMonRetryNum), 6);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMonRetryPauseNum), 8);

    EXPECT_EQ(page.Remember({"2", "5", "7"}, doc.Monitoring(), store), std::nullopt);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 2);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMonRetryNum), 5);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMonRetryPauseNum), 7);
    // A new document starts from them.
    Document next(store);
    EXPECT_EQ(next.Monitoring().TimerPeriod, 2);
    EXPECT_EQ(next.Monitoring().MonRetryNum, 5);
    EXPECT_EQ(next.Monitoring().MonRetryPauseNum, 7);
}

TEST_F(MonitoringPageTest, ANewPeriodTakesEffectAtTheNextTick) {
    MonitorSink sink;
    MonitorCycle cycle(doc, nullptr, sink);
    // Lets the cycle produce samples without a real unit, as the second constructor argument is
    // null.
    cycle.bTestData = true;
    doc.Monitoring().bMonitoring = 1;
    doc.Monitoring().TimerPeriod = 1;
    doc.Monitoring().iPeriodTicks = 0;
    cycle.Tick();
    // With a period of 1 the first tick polls, so the counting below starts right after a poll.
    ASSERT_EQ(doc.Samples.size(), 1u);

    ASSERT_EQ(MonitoringPageLogic(doc.Monitoring()).Apply({"2", "3", "10"}, doc.Monitoring()),
              std::nullopt);
    std::vector<int> polledAt;
    for (int tick = 1; tick <= 8; ++tick) {
        const std::size_t before = doc.Samples.size();
        cycle.Tick();
        if (doc.Samples.size() > before)
            polledAt.push_back(tick);
    }
    // Every second tick adds a sample; the first tick after Apply does not, so applying a period
    // does not itself cause a poll.
    EXPECT_EQ(polledAt, (std::vector<int>{2, 4, 6, 8}));

    // Ticks already counted that reach a shorter period poll on the next tick.
    doc.Monitoring().TimerPeriod = 5;
    // The last poll was at tick 8, so these three ticks are counted towards the period of 5
    // without reaching it.
    cycle.Tick();
    cycle.Tick();
    cycle.Tick();
    const std::size_t before = doc.Samples.size();
    ASSERT_EQ(MonitoringPageLogic(doc.Monitoring()).Apply({"3", "3", "10"}, doc.Monitoring()),
              std::nullopt);
    // Three ticks are already counted when the period drops to 3, so this one goes past it. The
    // cycle must still poll here; a count that had to hit the period exactly could miss it.
    cycle.Tick();
    EXPECT_EQ(doc.Samples.size(), before + 1);
}

}  // namespace

/*
 * Checks a countdown by calling Step by hand, one call for one second, so no test waits for a
 * clock. A countdown that runs out stays expired until Stop or a new Start, and with bTimerStop
 * set in the document it also posts a stop job and reports how that went. The first group of tests
 * holds the posted jobs and calls their `done` itself, which lets it choose when an answer
 * arrives. The second runs them through the port and link against a simulated unit and reads the
 * unit's state back.
 */
#include "engine/Countdown.h"

#include "engine/DirectJobRunner.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Report = std::pair<Countdown::StopReport, int>;

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// Takes the jobs without running them: a countdown that sends nothing
// leaves it empty.
class HeldJobs : public UnitJobRunner {
public:
    // The job's work is not run here, so a test that calls `done` on a held job plays an answer
    // without acknowledgement.
    void Run(UnitJob job) override { jobs.push_back(std::move(job)); }
    bool Busy() const override { return !jobs.empty(); }
    std::vector<UnitJob> jobs;
};

class CountdownTest : public testing::Test {
protected:
    CountdownTest() {
        countdown.SetStopReporter([this](Countdown::StopReport report, int failures) {
            reports.emplace_back(report, failures);
        });
    }

    // Steps until the countdown runs out and returns the pane texts seen on
    // the way; gives up after `limit` steps.
    std::vector<QString> StepUntilExpired(int limit) {
        std::vector<QString> panes;
        // Expired is checked before each step, so the number of texts returned is the number of
        // the tick that ran out.
        for (int i = 0; i < limit && !countdown.Expired(); ++i) {
            countdown.Step();
            panes.push_back(countdown.PaneText());
        }
        return panes;
    }

    SettingsStore store;
    Document doc{store};
    HeldJobs jobs;
    Countdown countdown{doc.Countdown(), jobs};
    std::vector<Report> reports;
};

TEST_F(CountdownTest, ShowsEverySecondAndRunsOutOnTheTickAfterZero) {
    struct Case {
        int h, m, s;
        std::vector<QString> firstPanes;
        int ticksToExpire;
    };
    // Three seconds show 2, 1 and 0, and a fourth tick finds zero and expires, hence 3 + 1. Values
    // above 59 are not carried over: 90 minutes go on as 00:89:59, and 75 seconds as 02:00:74. An
    // hour is broken up once the minutes are used up: 01:00:00 becomes 00:59:59.
    const Case cases[] = {
        {0, 0, 3, {"00:00:02", "00:00:01", "00:00:00", "00:00:00"}, 4},
        {0, 0, 0, {"00:00:00"}, 1},
        {0, 90, 0, {"00:89:59", "00:89:58"}, 90 * 60 + 1},
        {1, 0, 0, {"00:59:59", "00:59:58"}, 3600 + 1},
        {2, 0, 75, {"02:00:74"}, 2 * 3600 + 75 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        // From the second case on this starts an expired countdown, so Start has to clear that
        // state or the loop would not step at all.
        countdown.Start(c.h, c.m, c.s);
        const std::vector<QString> panes = StepUntilExpired(c.ticksToExpire + 5);
        ASSERT_EQ(static_cast<int>(panes.size()), c.ticksToExpire);
        for (std::size_t i = 0; i < c.firstPanes.size(); ++i)
            EXPECT_EQ(panes[i], c.firstPanes[i]) << "tick " << i + 1;
        EXPECT_EQ(panes.back(), "00:00:00");
        EXPECT_FALSE(countdown.Running());
        EXPECT_TRUE(countdown.Expired());
        // Still expired (and beeping) on the ticks after.
        countdown.Step();
        EXPECT_TRUE(countdown.Expired());
        EXPECT_EQ(countdown.PaneText(), "00:00:00");
    }
    EXPECT_TRUE(jobs.jobs.empty()) << "the option is off: no stop";
}

TEST_F(CountdownTest, ButtonsFollowTheState) {
    struct State {
        const char* name;
        bool start, stop;
    };
    auto expect = [this](const State& s) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(countdown.StartButtonEnabled(), s.start);
        EXPECT_EQ(countdown.StopButtonEnabled(), s.stop);
    };
    expect({"idle", true, false});
    countdown.Start(0, 0, 1);
    expect({"running", false, true});
    countdown.Step();
    countdown.Step();
    ASSERT_TRUE(countdown.Expired());
    expect({"expired", true, true});
    countdown.Stop(0, 1);
    expect({"stopped", true, false});
}

TEST_F(CountdownTest, StopEndsTheBeepingAndKeepsTheDialogsMinutesAndSeconds) {
    countdown.Start(1, 2, 30);
    EXPECT_EQ(countdown.iPresetHours, 1);
    EXPECT_EQ(countdown.iPresetMinutes, 2);
    EXPECT_EQ(countdown.iPresetSeconds, 30);
    // 1:02:30 is 3750 seconds and expires on tick 3751, within the limit.
    StepUntilExpired(4000);
    ASSERT_TRUE(countdown.Expired());

    // The arguments become the remaining minutes and seconds, with the hours at 0; the pane text
    // is separate and stays at zero.
    countdown.Stop(2, 30);
    EXPECT_FALSE(countdown.Expired());
    EXPECT_FALSE(countdown.Running());
    EXPECT_EQ(countdown.RemainingText(), "00:02:30");
    EXPECT_EQ(countdown.PaneText(), "00:00:00");
    countdown.Step();
    EXPECT_EQ(countdown.RemainingText(), "00:02:30") << "an idle countdown does not move";
}

TEST_F(CountdownTest, StartWhileRunningRestartsAndClearsTheTimersStopMark) {
    countdown.Start(0, 0, 10);
    countdown.Step();
    countdown.Step();
    // Set by hand, as if an earlier countdown had stopped the unit. Two steps have left 8 seconds,
    // so 00:00:04 after the next step shows that the new 5 replaced them.
    doc.Countdown().bStoppedByTimer = 1;
    countdown.Start(0, 0, 5);
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 0);
    countdown.Step();
    EXPECT_EQ(countdown.PaneText(), "00:00:04");
}

TEST_F(CountdownTest, OptionSwitchedOffBeforeTheEndOnlyBeeps) {
    doc.Countdown().bTimerStop = 1;
    countdown.Start(0, 0, 1);
    countdown.Step();
    // The last second is used up but the countdown has not expired yet, so the option must be read
    // on the expiring tick, not remembered from Start.
    doc.Countdown().bTimerStop = 0;
    countdown.Step();
    EXPECT_TRUE(countdown.Expired());
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 0);
    EXPECT_TRUE(jobs.jobs.empty());
}

TEST_F(CountdownTest, AnswerArrivingAfterStopPressedIsIgnored) {
    doc.Countdown().bTimerStop = 1;
    countdown.Start(0, 0, 0);
    countdown.Step();
    ASSERT_EQ(jobs.jobs.size(), 1u);
    // The request is still held here, so its answer comes after Stop. Exactly one Abandoned report
    // with no failures may result, and the next tick must not ask again.
    countdown.Stop(0, 0);
    jobs.jobs.front().done();
    EXPECT_EQ(reports, (std::vector<Report>{{Countdown::StopReport::Abandoned, 0}}));
    EXPECT_FALSE(countdown.StopPending());
    countdown.Step();
    EXPECT_EQ(jobs.jobs.size(), 1u);
}

TEST_F(CountdownTest, OptionSwitchedOffDuringTheRetriesEndsThem) {
    doc.Countdown().bTimerStop = 1;
    countdown.Start(0, 0, 0);
    countdown.Step();
    ASSERT_EQ(jobs.jobs.size(), 1u);
    jobs.jobs.front().done();  // not acknowledged
    ASSERT_EQ(reports, (std::vector<Report>{{Countdown::StopReport::Failed, 1}}));
    // The failure leaves a retry due on the next tick. With the option off that retry is dropped,
    // and the Abandoned report carries the one failure counted so far.
    doc.Countdown().bTimerStop = 0;
    countdown.Step();
    countdown.Step();
    EXPECT_EQ(jobs.jobs.size(), 1u);
    EXPECT_FALSE(countdown.StopPending());
    EXPECT_EQ(reports.back(), Report(Countdown::StopReport::Abandoned, 1));
    EXPECT_TRUE(countdown.Expired()) << "still beeping";
}

TEST_F(CountdownTest, NoSecondRequestWhileOneIsOnItsWay) {
    doc.Countdown().bTimerStop = 1;
    countdown.Start(0, 0, 0);
    // `done` is not called in this test, so the first request stays open over all three ticks.
    countdown.Step();
    countdown.Step();
    countdown.Step();
    EXPECT_EQ(jobs.jobs.size(), 1u);
}

// The countdown against the simulated unit on a pseudo-terminal.
class CountdownAgainstUnit : public testing::Test {
protected:
    CountdownAgainstUnit() {
        // The result is kept for the tests to check, because a fatal assertion returns and cannot
        // be used in a constructor.
        started = sim.StartPty();
        port.DeviceOverride = sim.DevicePath();
        countdown.SetStopReporter([this](Countdown::StopReport report, int failures) {
            reports.emplace_back(report, failures);
        });
        doc.Countdown().bTimerStop = 1;
    }

    // The unit's state byte as it holds it.
    int UnitState() {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("state=0x([0-9a-f]{2})")).match(sim.Control("state"));
        return m.hasMatch() ? m.captured(1).toInt(nullptr, 16) : -1;
    }

    void RunOut() {
        countdown.Start(0, 0, 0);
        // The stop is sent and its result reported before Step returns, so the tests can check the
        // reports without waiting.
        countdown.Step();
        ASSERT_TRUE(countdown.Expired());
    }

    SettingsStore store;
    Document doc{store};
    SimUnit sim{Quiet()};
    bool started = false;
    // Port, link, jobs and countdown are each built on an earlier member, and members are
    // initialised in the order declared.
    Rs232Port port{store};
    BlockLink link{port};
    DirectJobRunner jobs{link};
    Countdown countdown{doc.Countdown(), jobs};
    std::vector<Report> reports;
};

TEST_F(CountdownAgainstUnit, AcknowledgedStopIsSentOnce) {
    ASSERT_TRUE(started) << sim.ErrorText().toStdString();
    ASSERT_EQ(UnitState() & 0x01, 0);

    RunOut();
    EXPECT_EQ(UnitState() & 0x11, 0x11);
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 1);
    EXPECT_EQ(reports, (std::vector<Report>{{Countdown::StopReport::Acknowledged, 0}}));
    EXPECT_FALSE(countdown.StopPending());

    const auto served = sim.Requests();
    for (int i = 0; i < 3; ++i)
        countdown.Step();
    EXPECT_EQ(sim.Requests(), served) << "no second stop";
    EXPECT_TRUE(countdown.Expired());
}

TEST_F(CountdownAgainstUnit, UnacknowledgedStopIsSentAgainEachTickUntilAcknowledged) {
    ASSERT_TRUE(started) << sim.ErrorText().toStdString();
    sim.Control(QStringLiteral("fault silent 1000"));

    RunOut();
    // The mark is set by the request, not by the acknowledgement.
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 1);
    EXPECT_TRUE(countdown.StopPending());
    EXPECT_EQ(reports, (std::vector<Report>{{Countdown::StopReport::Failed, 1}}));

    countdown.Step();
    EXPECT_EQ(reports.back(), Report(Countdown::StopReport::Failed, 2));

    sim.Control(QStringLiteral("fault off"));
    countdown.Step();
    // The number counts the failures before the success: two silent ticks, then an acknowledgement
    // with 2.
    EXPECT_EQ(reports.back(), Report(Countdown::StopReport::Acknowledged, 2));
    EXPECT_FALSE(countdown.StopPending());
    EXPECT_EQ(UnitState() & 0x11, 0x11);

    const auto served = sim.Requests();
    countdown.Step();
    EXPECT_EQ(sim.Requests(), served);
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(CountdownAgainstUnit, StopPressedEndsTheRetries) {
    ASSERT_TRUE(started) << sim.ErrorText().toStdString();
    sim.Control(QStringLiteral("fault silent 1000"));
    RunOut();
    ASSERT_TRUE(countdown.StopPending());

    countdown.Stop(0, 0);
    // The unit answers again after Stop, so a retry still going would reach it and change both the
    // request count and the state.
    sim.Control(QStringLiteral("fault off"));
    const auto served = sim.Requests();
    countdown.Step();
    countdown.Step();
    EXPECT_EQ(sim.Requests(), served);
    EXPECT_EQ(reports, (std::vector<Report>{{Countdown::StopReport::Failed, 1},
                                            {Countdown::StopReport::Abandoned, 1}}));
    EXPECT_EQ(UnitState() & 0x01, 0) << "the unit was never stopped";
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 0);
}

}  // namespace

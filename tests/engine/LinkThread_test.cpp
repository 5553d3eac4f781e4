// The link thread and what runs on it: jobs in order with their dones back on
// the posting thread, the monitoring's polls as jobs, the data log's lines
// written on a thread of their own.
#include "engine/LinkThread.h"

#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "files/DataLog.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/DataSample.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pty.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <thread>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A line on which every read waits until the test opens the gate, then
// fails as a silent unit's would. Writes go through.
class GatedLine : public ByteLine {
public:
    bool Write(std::size_t, const std::uint8_t*) override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++writes_;
        return true;
    }
    bool Read(std::size_t, std::uint8_t*) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
        return false;
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int Writes() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }
    bool SomeoneWaits() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return waiting_ > 0;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int writes_ = 0;
    int waiting_ = 0;
};

class StatusRecorder : public MonitorSink {
public:
    void SetStatusMessage(const QString& text) override { messages.push_back(text.toStdString()); }
    void OnLogWriteFailed(const QString& message) override {
        logFailures.push_back(message.toStdString());
    }
    std::vector<std::string> messages;
    std::vector<std::string> logFailures;
};

TEST(LinkThread, JobsRunInOrderOffTheCallerAndTheirDonesComeBackInOrder) {
    GatedLine line;
    line.Open();
    BlockLink link(line);
    LinkThread jobs(link);
    std::vector<int> order;  // touched only on this thread
    std::vector<Qt::HANDLE> workThreads(5);
    std::vector<Qt::HANDLE> doneThreads;
    for (int i = 0; i < 5; ++i) {
        UnitJob job;
        job.work = [&workThreads, i](BlockLink&, JobProgress&) {
            workThreads[i] = QThread::currentThreadId();
        };
        job.done = [&order, &doneThreads, i] {
            order.push_back(i);
            doneThreads.push_back(QThread::currentThreadId());
        };
        jobs.Run(std::move(job));
    }
    EXPECT_TRUE(jobs.Busy());
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(workThreads[i], QThread::currentThreadId());
        EXPECT_EQ(doneThreads[i], QThread::currentThreadId());
    }
}

TEST(LinkThread, ShutdownWaitsForTheRunningJobAndRunsItsDone) {
    GatedLine line;
    BlockLink link(line);
    LinkThread jobs(link);
    bool done = false;
    UnitJob job;
    job.work = [](BlockLink& l, JobProgress&) {
        std::uint8_t reply[9];
        l.ReadBlock(7, sizeof reply, reply);
    };
    job.done = [&] { done = true; };
    jobs.Run(std::move(job));
    ASSERT_TRUE(WaitFor([&] { return line.SomeoneWaits(); }));

    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        line.Open();
    });
    jobs.Shutdown();
    opener.join();
    EXPECT_TRUE(done);
    EXPECT_FALSE(jobs.Busy());

    // Refused once shut down.
    bool late = false;
    jobs.Run(UnitJob{QString(), [&](BlockLink&, JobProgress&) { late = true; }, {}});
    EXPECT_FALSE(jobs.Busy());
    EXPECT_FALSE(late);
}

class ThreadedCycle : public testing::Test {
protected:
    ThreadedCycle() {
        doc.Monitoring().bMonitoring = 1;
        doc.Monitoring().TimerPeriod = 1;
    }
    SettingsStore store;
    Document doc{store};
    StatusRecorder sink;
};

// A poll that outlives its period makes the next tick skip its poll: no
// second poll waits behind it, and the retry counting sees one period.
TEST_F(ThreadedCycle, APollLongerThanItsPeriodSkipsTheNextTick) {
    GatedLine line;
    BlockLink link(line);
    LinkThread jobs(link);
    MonitorCycle cycle(doc, jobs, sink);

    cycle.Tick();  // poll 1 goes out and hangs
    ASSERT_TRUE(WaitFor([&] { return line.SomeoneWaits(); }));
    EXPECT_TRUE(cycle.PollInFlight());
    cycle.Tick();  // its period is due, but the poll is still out
    cycle.Tick();
    EXPECT_EQ(cycle.SkippedPeriods(), 2);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, doc.Monitoring().MonRetryNum);

    line.Open();
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    EXPECT_FALSE(cycle.PollInFlight());
    EXPECT_EQ(line.Writes(), 1);  // the state block's request, once
    EXPECT_EQ(doc.Monitoring().iRetryLeft, doc.Monitoring().MonRetryNum - 1);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Ошибка связи с контроллером"});
    EXPECT_EQ(doc.Monitoring().iCurTime, 3);

    cycle.Tick();  // the next period polls again
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    EXPECT_EQ(line.Writes(), 2);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, doc.Monitoring().MonRetryNum - 2);
}

// A unit that does not answer keeps the link thread waiting for the port's
// timeouts; the caller's event loop goes on meanwhile.
TEST_F(ThreadedCycle, ASilentUnitLeavesTheEventLoopFree) {
    Pty pty;  // nobody answers
    ASSERT_TRUE(pty.Ok());
    Rs232Port port(store);
    port.DeviceOverride = pty.Path();
    BlockLink link(port);
    LinkThread jobs(link);
    MonitorCycle cycle(doc, jobs, sink);

    int firedDuringPoll = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (cycle.PollInFlight())
            ++firedDuringPoll;
    });
    timer.start();
    cycle.Tick();
    EXPECT_TRUE(cycle.PollInFlight());
    ASSERT_TRUE(WaitFor([&] { return !cycle.PollInFlight(); }, 10s));
    // The read waits 500 ms + 50 ms per byte before it fails.
    EXPECT_GT(firedDuringPoll, 20);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0],
              "Ошибка связи с контроллером: " + pty.Path().toStdString() + ": блок не отвечает");
    EXPECT_EQ(doc.Monitoring().bLinkOk, 0);
    EXPECT_TRUE(doc.Samples.empty());
}

// The history cleared while a poll is out: its sample arrives after the clear
// and takes the new count of time, not the old one.
TEST_F(ThreadedCycle, AHistoryClearedDuringAPollGetsNoSampleFromTheFuture) {
    SimOptions options;
    options.quiet = true;
    options.emulateBaud = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty());
    Rs232Port port(store);
    port.DeviceOverride = unit.DevicePath();
    BlockLink link(port);
    LinkThread jobs(link);
    MonitorCycle cycle(doc, jobs, sink);
    doc.Monitoring().iCurTime = 500;
    cycle.Tick();
    ASSERT_TRUE(cycle.PollInFlight());
    doc.ResetHistory();
    ASSERT_TRUE(WaitFor([&] { return !jobs.Busy(); }));
    ASSERT_EQ(doc.Samples.size(), 1u) << (sink.messages.empty() ? "" : sink.messages[0]);
    EXPECT_EQ(doc.Samples[0].Time, 0);
}

class BackgroundLog : public testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static DataSample At(int time) {
        DataSample sample{};
        sample.Time = time;
        return sample;
    }
    static QList<QByteArray> DataLines(const QString& path) {
        QList<QByteArray> lines = FileBytes(path).split('\n');
        lines.removeFirst();  // start
        lines.removeFirst();  // header
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
    ParamTable table;
};

TEST_F(BackgroundLog, LinesReachTheFileInSampleOrderAndCountOnlyOnceWritten) {
    const QString path = Path("run.txt");
    DataLog log;
    log.WriteInBackground();
    ASSERT_TRUE(log.Open(path, table));
    for (int t = 0; t < 50; ++t)
        ASSERT_TRUE(log.WriteLogLine(At(t)));
    log.WaitWritten();
    // On the disk, but not yet told back to this thread.
    EXPECT_EQ(DataLines(path).size(), 50);
    EXPECT_EQ(log.LinesWritten(), 0);
    ASSERT_TRUE(WaitFor([&] { return log.LinesWritten() == 50; }));
    const QList<QByteArray> lines = DataLines(path);
    for (int t = 0; t < 50; ++t)
        EXPECT_EQ(lines[t].left(6).trimmed().toInt(), t) << t;

    ASSERT_TRUE(log.WriteStopLine());
    log.Close();
    EXPECT_TRUE(FileBytes(path).endsWith("\n\n"));
}

// A line that cannot be written stops the lines after it; the failure comes
// back once, and the lines not written are not counted.
TEST_F(BackgroundLog, AFailedLineIsToldOnceAndNothingAfterItIsWritten) {
    const QString path = Path("run.txt");
    DataLog log;
    log.WriteInBackground();
    ASSERT_TRUE(log.Open(path, table));
    ASSERT_TRUE(log.WriteLogLine(At(0)));
    log.WaitWritten();
    const QByteArray good = FileBytes(path);
    std::vector<QString> failures;
    {
        FileSizeLimit limit(static_cast<rlim_t>(good.size() + 10));
        ASSERT_TRUE(limit.Active());
        for (int t = 1; t < 4; ++t)
            log.WriteLogLine(At(t), [&](const QString& message) { failures.push_back(message); });
        log.WaitWritten();
    }
    ASSERT_TRUE(WaitFor([&] { return !failures.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].startsWith("Error write " + path)) << failures[0].toStdString();
    EXPECT_EQ(FileBytes(path), good);
    EXPECT_EQ(log.LinesWritten(), 1);
    // No stop line after a lost line: the caller learns of the failure instead.
    EXPECT_FALSE(log.WriteStopLine());
}

// Closing the monitoring with a poll under way: the poll's sample is applied
// and its line logged before the log closes.
TEST_F(ThreadedCycle, ShuttingDownDuringAPollLosesNoLogLine) {
    SimOptions options;
    options.quiet = true;
    options.emulateBaud = true;  // a poll takes some 60 ms on the line
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty());
    Rs232Port port(store);
    port.DeviceOverride = unit.DevicePath();
    BlockLink link(port);
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    ParamTable table;
    DataLog log;
    log.WriteInBackground();
    ASSERT_TRUE(log.Open(path, table));
    doc.Log().LogFile = &log;
    doc.Log().bLogOpen = 1;
    doc.Log().bLogOutput = 1;
    {
        LinkThread jobs(link);
        MonitorCycle cycle(doc, jobs, sink);
        cycle.Tick();
        ASSERT_TRUE(WaitFor([&] { return doc.Samples.size() == 1; }));
        cycle.Tick();
        EXPECT_TRUE(cycle.PollInFlight());
        jobs.Shutdown();
        EXPECT_FALSE(cycle.PollInFlight());
    }
    log.Close();
    ASSERT_EQ(doc.Samples.size(), 2u) << (sink.messages.empty() ? "" : sink.messages[0]);
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    ASSERT_EQ(lines.size(), 2 + 2 + 1);  // start, header, two samples, the end
    EXPECT_EQ(lines[3].left(6).trimmed().toInt(), doc.Samples[1].Time);
}

}  // namespace

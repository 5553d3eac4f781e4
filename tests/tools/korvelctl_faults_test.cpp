// korvelctl monitor against faults of the world around it: a process stopped
// and continued, a line another program holds.
#include "platform/Cp1251.h"
#include "sim/SimUnit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

QString Korvelctl() {
    return qEnvironmentVariable("KORVELCTL");
}

// A korvelctl run in the background, in English whatever the caller's locale.
class CtlProcess {
public:
    explicit CtlProcess(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QLatin1String(variable));
        process_.setProcessEnvironment(environment);
        process_.start(Korvelctl(), arguments);
        started_ = process_.waitForStarted(5000);
    }
    ~CtlProcess() {
        if (process_.state() != QProcess::NotRunning) {
            Signal(SIGCONT);
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    CtlProcess(const CtlProcess&) = delete;
    CtlProcess& operator=(const CtlProcess&) = delete;

    bool Started() const { return started_; }
    void Signal(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }
    // The lines of standard output so far.
    int OutLines() {
        out_ += process_.readAllStandardOutput();
        return static_cast<int>(out_.count('\n'));
    }
    // Waits for the end; -1 when it did not come or was not an exit.
    int Finish(std::chrono::milliseconds deadline = 15s) {
        if (!process_.waitForFinished(static_cast<int>(deadline.count())))
            return -1;
        out_ += process_.readAllStandardOutput();
        err_ += process_.readAllStandardError();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    QString Err() const { return QString::fromUtf8(err_); }

private:
    QProcess process_;
    QByteArray out_;
    QByteArray err_;
    bool started_ = false;
};

// The "Время" of each data line of a log.
QList<long long> LogTimes(const QString& path) {
    QList<long long> times;
    static const QRegularExpression data(QStringLiteral("^ *(\\d+)\\t"));
    for (const QString& line : cp1251::Decode(FileBytes(path)).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = data.match(line);
        if (m.hasMatch())
            times << m.captured(1).toLongLong();
    }
    return times;
}

class KorvelctlFaultsTest : public testing::Test {
protected:
    void SetUp() override {
        SimOptions options;
        options.quiet = true;
        unit = std::make_unique<SimUnit>(options);
        ASSERT_TRUE(unit->StartPty()) << unit->ErrorText().toStdString();
    }
    QStringList OnUnit(const QStringList& arguments) const {
        return QStringList{QStringLiteral("--port"), unit->DevicePath()} + arguments;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::unique_ptr<SimUnit> unit;
};

// A process stopped for 2 s (as a suspend stops it) goes on with "Время"
// 2 s further, as after a line that did not answer: the ticks it missed are
// counted, not run, and no sample is written twice.
TEST_F(KorvelctlFaultsTest, AStoppedRunGoesOnWithItsTimeJumpedOverTheGap) {
    constexpr int kTickMs = 50;
    CtlProcess run(
        OnUnit({"monitor", "--tick-ms", QString::number(kTickMs), "--log", Path("run.txt")}));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(WaitFor([&] { return run.OutLines() >= 4; }, 15s));  // the header, 3 samples
    run.Signal(SIGSTOP);
    QElapsedTimer stopped;
    stopped.start();
    // The stop is what is tested: its length is waited for, nothing else.
    WaitFor([&] { return stopped.elapsed() >= 2000; }, 5s);
    run.Signal(SIGCONT);
    const int before = run.OutLines();
    ASSERT_TRUE(WaitFor([&] { return run.OutLines() >= before + 3; }, 15s));
    run.Signal(SIGTERM);
    ASSERT_EQ(run.Finish(), 0) << run.Err().toStdString();

    const QList<long long> times = LogTimes(Path("run.txt"));
    ASSERT_GE(times.size(), 6);
    long long widest = 0;
    for (qsizetype i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i], times[i - 1]) << "sample " << i;
        widest = std::max(widest, times[i] - times[i - 1]);
    }
    // 2 s are 40 ticks; a busy machine may have stopped it a little late.
    EXPECT_GE(widest, 2000 / kTickMs - 2);
}

// A line another program holds ends monitor at once, said once, unless --wait
// is given; --seconds bounds the wait. Other commands say only that.
TEST_F(KorvelctlFaultsTest, ALineHeldByAnotherProgramIsARefusal) {
    CtlProcess holder(OnUnit({"monitor", "--tick-ms", "50"}));
    ASSERT_TRUE(holder.Started());
    ASSERT_TRUE(WaitFor([&] { return holder.OutLines() >= 2; }, 15s));

    const QString held = QStringLiteral("in use by another program");
    {
        CtlProcess second(OnUnit({"monitor", "--count", "3", "--tick-ms", "50"}));
        EXPECT_EQ(second.Finish(5s), 1);
        EXPECT_EQ(second.Err().count(held), 1) << second.Err().toStdString();
        EXPECT_EQ(second.Err().count(QLatin1Char('\n')), 1) << second.Err().toStdString();
    }
    {
        QElapsedTimer waited;
        waited.start();
        CtlProcess waiting(
            OnUnit({"monitor", "--count", "3", "--tick-ms", "50", "--wait", "--seconds", "1"}));
        EXPECT_EQ(waiting.Finish(10s), 1);
        EXPECT_GE(waited.elapsed(), 900);
        EXPECT_GT(waiting.Err().count(held), 1) << waiting.Err().toStdString();
    }
    for (const QStringList& command :
         {QStringList{"version"}, QStringList{"read-settings", Path("unit.bin")}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        CtlProcess other(OnUnit(command));
        EXPECT_EQ(other.Finish(10s), 1);
        EXPECT_EQ(
            other.Err().toStdString(),
            QStringLiteral("korvelctl: %1: %2\n").arg(unit->DevicePath(), held).toStdString());
    }
}

}  // namespace

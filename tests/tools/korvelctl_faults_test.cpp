// korvelctl monitor and serve against faults of the world around them: a
// process stopped and continued, a line another program holds, a full disk.
#include "platform/Cp1251.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/ServeProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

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
    pid_t Pid() const { return static_cast<pid_t>(process_.processId()); }
    // Standard error so far.
    QString ErrSoFar() {
        err_ += process_.readAllStandardError();
        return QString::fromUtf8(err_);
    }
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
        ErrSoFar();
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

// A write-settings killed half way leaves its mark beside the settings: the
// next command on that device says which blocks may hold old values and how
// to write them again; a write that ends takes the mark away.
TEST_F(KorvelctlFaultsTest, AnInterruptedWriteIsToldByTheNextCommandOnThatDevice) {
    const QString file = Path("unit.bin");
    CtlProcess read(OnUnit({"read-settings", file}));
    ASSERT_EQ(read.Finish(), 0) << read.Err().toStdString();
    const QString marker =
        QFileInfo(SettingsStore::DefaultFilePath())
            .absoluteDir()
            .filePath(QStringLiteral("unit-write-") +
                      QString(unit->DevicePath()).replace(QLatin1Char('/'), QLatin1Char('_')));

    // The unit stops answering: the write hangs in its first block and is killed there.
    unit->Control(QStringLiteral("fault silent 1000"));
    {
        CtlProcess write(OnUnit({"write-settings", file}));
        ASSERT_TRUE(write.Started());
        ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(marker); }, 10s));
        write.Signal(SIGKILL);
        write.Finish();
    }
    EXPECT_EQ(QFileInfo(marker).permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    unit->Control(QStringLiteral("fault off"));

    CtlProcess version(OnUnit({"version"}));
    EXPECT_EQ(version.Finish(), 0);
    const QString told = version.Err();
    EXPECT_TRUE(told.startsWith(QStringLiteral("korvelctl: %1: warning: ").arg(unit->DevicePath())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("blocks 1–8 of 8"))) << told.toStdString();
    EXPECT_TRUE(
        told.contains(QStringLiteral("write-settings ") + QFileInfo(file).absoluteFilePath()))
        << told.toStdString();

    CtlProcess again(OnUnit({"write-settings", file}));
    EXPECT_EQ(again.Finish(), 0) << again.Err().toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
    CtlProcess after(OnUnit({"version"}));
    EXPECT_EQ(after.Finish(), 0);
    EXPECT_EQ(after.Err().toStdString(), "");
}

// The log on a disk that fills: the failure is told once and in the state,
// the serving goes on, and once the file takes writes again the log goes on
// as a new run in the same file, told too. Every line before stays whole.
TEST(KorvelctlDiskTest, AFullDiskPausesTheLogAndServingGoesOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    const quint16 port = FreeLoopbackPort();
    std::unique_ptr<CtlProcess> serve;
    {
        // The limit and the ignored SIGXFSZ pass to the child; the test lifts its own.
        const FileSizeLimit full(700);
        ASSERT_TRUE(full.Active());
        serve = std::make_unique<CtlProcess>(QStringList{
            "--port", dir.filePath(QStringLiteral("none")), "serve", "--test-data", "--tick-ms",
            "20", "--http", QStringLiteral("127.0.0.1:%1").arg(port), "--log", path});
    }
    ASSERT_TRUE(serve->Started());
    auto state = [&] {
        return QJsonDocument::fromJson(Exchange(port, RequestText("GET", "/api/v1/state")).body)
            .object();
    };
    auto logOf = [&] { return state()[QStringLiteral("log")].toObject(); };
    ASSERT_TRUE(WaitFor([&] { return serve->ErrSoFar().contains("File too large"); }, 15s))
        << serve->ErrSoFar().toStdString();
    ASSERT_TRUE(WaitFor([&] { return logOf()[QStringLiteral("error")].isString(); }, 10s));
    EXPECT_FALSE(logOf()[QStringLiteral("open")].toBool());
    EXPECT_TRUE(
        Exchange(port, RequestText("GET", "/metrics")).body.contains("\nkorvel_log_open 0"));
    const int sample = state()[QStringLiteral("sample")].toInt();
    EXPECT_TRUE(WaitFor([&] { return state()[QStringLiteral("sample")].toInt() > sample + 5; }));

    const QByteArray cut = FileBytes(path);
    EXPECT_TRUE(cut.endsWith('\n'));
    EXPECT_LE(cut.size(), 700);

    // Space comes back.
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(serve->Pid(), RLIMIT_FSIZE, &unlimited, nullptr), 0);
    EXPECT_TRUE(WaitFor([&] { return logOf()[QStringLiteral("open")].toBool(); }, 15s));
    EXPECT_TRUE(logOf()[QStringLiteral("error")].isNull());
    serve->Signal(SIGTERM);
    serve->Finish();
    const QString err = serve->ErrSoFar();
    EXPECT_EQ(err.count(QStringLiteral("File too large")), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(path + QStringLiteral(": the log is written again")))
        << err.toStdString();

    const QByteArray log = FileBytes(path);
    ASSERT_TRUE(log.startsWith(cut));
    const QStringList lines = cp1251::Decode(log).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Start: "))).size(), 2);
    // The new run begins with its start line and header right after the last whole line.
    const QStringList rest = cp1251::Decode(log.mid(cut.size())).split(QLatin1Char('\n'));
    ASSERT_GE(rest.size(), 2);
    EXPECT_TRUE(rest[0].startsWith(QStringLiteral("Start: ")));
    EXPECT_TRUE(rest[1].startsWith(QStringLiteral("Время\t")));
    EXPECT_TRUE(log.endsWith("\n\n"));
    EXPECT_TRUE(lines[lines.size() - 3].startsWith(QStringLiteral("Stop: ")));
}

}  // namespace

// How long the GUI thread of the main window goes without handling a 5 ms
// timer while the program talks to the unit: the longest gap between two
// timer events over the measured window (20 s unless --stall_seconds=N says
// otherwise). The window runs on the offscreen platform with a fresh
// configuration home.
//
// silent_unit_monitoring: monitoring a pty nobody answers on.
// write_all_to_silent_unit: "Записать все установки в контроллер" again and
//   again (whenever it is enabled) to a silent unit, monitoring off.
// live_unit_monitoring_with_log: monitoring the simulated unit at the pace of
//   9600 bit/s with the data log open on a file whose every sync takes 50 ms.
// live_unit_monitoring_serving_64_streams: monitoring the simulated unit at
//   9600 bit/s while the window serves its remote view to 64 streams, one of
//   whose clients never reads.
#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/RemoteController.h"
#include "bench/BenchStreams.h"
#include "remote/RemoteSettings.h"
#include "sim/SimUnit.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/form/ControlForm.h"
#include "ui/form/LogControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

int gMeasureSeconds = 20;
constexpr int kTimerMs = 5;
constexpr int kSlowSyncMs = 50;
const char kLogName[] = "stall-log.txt";

bool IsSlowLog(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    target[n] = '\0';
    const std::size_t len = std::strlen(kLogName);
    return static_cast<std::size_t>(n) >= len && std::strcmp(target + n - len, kLogName) == 0;
}

// Answers every box at once and the log's save dialog with the slow file.
class QuietDialogs : public OperatorDialogs {
public:
    explicit QuietDialogs(QString logPath) : logPath_(std::move(logPath)) { Install(this); }
    ~QuietDialogs() override { Install(nullptr); }
    void Message(QWidget*, const QString&) override { ++messages; }
    void Notice(QWidget*, const QString&) override { ++messages; }
    bool AskYesNo(QWidget*, const QString&) override { return true; }
    QString SaveFileName(QWidget*, const FileDialogSpec&) override { return logPath_; }
    QString OpenFileName(QWidget*, const FileDialogSpec&) override { return QString(); }
    int messages = 0;

private:
    QString logPath_;
};

// A pty whose master nobody reads: every request goes unanswered.
class SilentLine {
public:
    SilentLine() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            path_ = QString::fromLocal8Bit(name);
    }
    ~SilentLine() {
        if (master_ >= 0)
            ::close(master_);
        if (slave_ >= 0)
            ::close(slave_);
    }
    const QString& Path() const { return path_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

// The longest gap between two events of a 5 ms timer on this thread over the
// measured window, in milliseconds.
double LongestTimerGap() {
    QElapsedTimer clock;
    qint64 last = -1;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(kTimerMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(gMeasureSeconds * 1000, &loop, &QEventLoop::quit);
    clock.start();
    tick.start();
    loop.exec();
    return static_cast<double>(longest) / 1e6;
}

struct Window {
    QTemporaryDir config;
    std::unique_ptr<QuietDialogs> dialogs;
    std::unique_ptr<Application> app;

    bool Start(const QString& port, bool monitor) {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        dialogs = std::make_unique<QuietDialogs>(config.filePath(QString::fromLatin1(kLogName)));
        RunOptions options;
        options.port = port;
        options.monitor = monitor;
        app = std::make_unique<Application>(options);
        if (!app->InitInstance())
            return false;
        app->Window()->controlForm->SetSoundHandler([](SoundKind) {});
        return true;
    }
    MainWindow& Frame() const { return *app->Window(); }
    ~Window() {
        if (app)
            app->ExitInstance();
    }
};

void Report(benchmark::State& state, double gapMs) {
    state.counters["longest_gap_ms"] = gapMs;
    state.counters["seconds"] = gMeasureSeconds;
}

void BM_SilentUnitMonitoring(benchmark::State& state) {
    for (auto _ : state) {
        SilentLine line;
        Window window;
        if (!window.Start(line.Path(), true)) {
            state.SkipWithError("the window did not start");
            return;
        }
        Report(state, LongestTimerGap());
    }
}

void BM_WriteAllToSilentUnit(benchmark::State& state) {
    for (auto _ : state) {
        SilentLine line;
        Window window;
        if (!window.Start(line.Path(), false)) {
            state.SkipWithError("the window did not start");
            return;
        }
        QAction* writeAll = window.Frame().Menu().Action(cmd::kWriteAllSettings);
        QTimer again;
        again.setInterval(10);
        QObject::connect(&again, &QTimer::timeout, [writeAll] {
            if (writeAll->isEnabled())
                writeAll->trigger();
        });
        again.start();
        Report(state, LongestTimerGap());
        again.stop();
    }
}

void BM_LiveUnitMonitoringWithLog(benchmark::State& state) {
    for (auto _ : state) {
        SimOptions options;
        options.quiet = true;
        options.emulateBaud = true;
        SimUnit unit(options);
        if (!unit.StartPty()) {
            state.SkipWithError("no pty");
            return;
        }
        Window window;
        if (!window.Start(unit.DevicePath(), true)) {
            state.SkipWithError("the window did not start");
            return;
        }
        auto* log = window.Frame().findChild<LogControls*>();
        ControlForm& form = *window.Frame().controlForm;
        log->ToggleLogFile();
        form.LogOutputBox()->click();
        if (!form.LogOutputBox()->isChecked()) {
            state.SkipWithError("the log did not open");
            return;
        }
        Report(state, LongestTimerGap());
    }
}

void BM_LiveUnitMonitoringServing(benchmark::State& state) {
    for (auto _ : state) {
        SimOptions options;
        options.quiet = true;
        options.emulateBaud = true;
        SimUnit unit(options);
        if (!unit.StartPty()) {
            state.SkipWithError("no pty");
            return;
        }
        Window window;
        if (!window.Start(unit.DevicePath(), true)) {
            state.SkipWithError("the window did not start");
            return;
        }
        RemoteSettings settings;
        settings.enabled = true;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            settings.port = probe.serverPort();
        }
        window.Frame().Remote().Follow(settings, {});
        if (!window.Frame().Remote().Serving()) {
            state.SkipWithError("the remote view did not start");
            return;
        }
        DiscardingStreams readers(window.Frame().Remote().Port(), 63);
        const int idle = OpenStream(window.Frame().Remote().Port(), 63);  // never read
        if (!readers.Ok() || idle < 0) {
            state.SkipWithError("the streams did not open");
            return;
        }
        Report(state, LongestTimerGap());
        ::close(idle);
    }
}

}  // namespace

// Every sync of the slow log file takes 50 ms; the others go straight through.
extern "C" int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fdatasync"));
    if (IsSlowLog(fd))
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowSyncMs));
    return real(fd);
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string flag = "--stall_seconds=";
        if (arg.rfind(flag, 0) == 0) {
            gMeasureSeconds = std::max(1, std::atoi(arg.c_str() + flag.size()));
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            --i;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvel"));

    for (const auto& [name, fn] :
         {std::pair{"BM_Stall/silent_unit_monitoring", &BM_SilentUnitMonitoring},
          std::pair{"BM_Stall/write_all_to_silent_unit", &BM_WriteAllToSilentUnit},
          std::pair{"BM_Stall/live_unit_monitoring_with_log", &BM_LiveUnitMonitoringWithLog},
          std::pair{"BM_Stall/live_unit_monitoring_serving_64_streams",
                    &BM_LiveUnitMonitoringServing}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "tools/MonitorCommand.h"

#include "engine/MonitorCycle.h"
#include "files/DataLog.h"
#include "files/DataLogProbe.h"
#include "files/DocumentLog.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "tools/ConsoleMonitor.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <ctime>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

// Installs the handler without SA_RESTART so that a sleep ends at once.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // What closing a terminal or an ssh session sends.
    sigaction(SIGHUP, &action, nullptr);
    // A reader that goes away ends the run with a message instead of killing it.
    std::signal(SIGPIPE, SIG_IGN);
}

using Clock = std::chrono::steady_clock;

// Sleeps until `deadline` on the monotonic clock, or until a signal arrives.
void SleepUntil(Clock::time_point deadline) {
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec at{};
    at.tv_sec = static_cast<time_t>(secs.count());
    at.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - secs).count());
    // steady_clock is CLOCK_MONOTONIC on Linux.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

// Why --append may not add to the log file: a symbolic link without --force,
// or a file that is there but that the data log reader would refuse.
QString AppendRefusal(const CtlArguments& arguments) {
    const QFileInfo info(arguments.logFile);
    if (info.isSymLink() && !arguments.logForce)
        return QStringLiteral("%1 is a symbolic link: --append adds to it only with --force")
            .arg(arguments.logFile);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return {};
    const QString refusal = data_log_probe::Refusal(arguments.logFile);
    return refusal.isEmpty() ? refusal : refusal + QStringLiteral(": nothing is added to it");
}

}  // namespace

int RunMonitor(const CtlArguments& arguments, Document& doc, BlockLink& link, SettingsStore& store,
               const QString& device, MonitorHooks* hooks) {
    ParamTable table;
    if (LoadParams(store, table) == TableLoad::WrongSize)
        console::Warn(QDir::toNativeSeparators(store.FilePath()),
                      QString::fromLatin1(kParamsWrongSizeMessage));

    CatchStopSignals();

    DataLog log;
    if (arguments.logAppend) {
        if (const QString refusal = AppendRefusal(arguments); !refusal.isEmpty()) {
            console::Err(refusal);
            return 1;
        }
    }
    if (!arguments.logFile.isEmpty()) {
        const DataLog::Existing existing = arguments.logAppend  ? DataLog::Existing::Append
                                           : arguments.logForce ? DataLog::Existing::Replace
                                                                : DataLog::Existing::Refuse;
        if (!log.Open(arguments.logFile, table, existing)) {
            if (log.RefusedAsExisting())
                console::Complain(arguments.logFile,
                                  QCoreApplication::translate(
                                      "korvelctl",
                                      "файл уже есть: --append допишет к нему, --force заменит "
                                      "его"));
            else
                console::Err(log.LastError());
            return 1;
        }
        doc.Log().LogFileName = arguments.logFile;
        document_log::Attach(doc.Log(), log);
        doc.Log().bLogOutput = 1;
    }

    if (hooks) {
        if (const int status = hooks->Begin(); status != 0)
            return status;
    }
    ConsoleMonitor console(table, arguments.testData ? QString() : device);
    if (!console.PrintHeader()) {
        console::Err(QCoreApplication::translate("korvelctl", "стандартный вывод: ошибка записи"));
        return 1;
    }
    doc.AddObserver(&console);
    MonitorCycle cycle(doc, &link, console);
    cycle.bTestData = arguments.testData;
    doc.Monitoring().bMonitoring = 1;

    const Clock::time_point start = Clock::now();
    const auto tick = std::chrono::milliseconds(arguments.tickMs);
    std::optional<Clock::time_point> end;
    if (arguments.seconds) {
        end = start + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(*arguments.seconds));
    }

    Clock::time_point next = start;
    while (!stopRequested) {
        const Clock::time_point now = Clock::now();
        if (end && now >= *end)
            break;
        if (now < next) {
            SleepUntil(end ? std::min(next, *end) : next);
            continue;
        }
        cycle.Tick();
        if (hooks)
            hooks->AfterTick(table, console);
        if (console.LogFailed() || console.OutputLost())
            break;
        if (arguments.count && console.Samples() >= *arguments.count)
            break;
        // A tick that ran late (a silent unit) is not made up for with a burst.
        next = std::max(next + tick, Clock::now());
    }
    doc.RemoveObserver(&console);

    int status = 0;
    if (log.IsOpen() && !document_log::Finish(doc.Log(), log)) {
        console::Err(log.LastError());
        status = 1;
    }
    if (console.LogFailed())
        status = 1;
    if (console.OutputLost()) {
        console::Err(QCoreApplication::translate("korvelctl", "стандартный вывод: ошибка записи"));
        status = 1;
    }
    // The unit was not answering when the run ended.
    if (console.FailedPeriods() > 0 && !doc.Monitoring().bLinkOk &&
        (!hooks || hooks->SilentUnitFails()))
        status = 1;
    return status;
}

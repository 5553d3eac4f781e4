/*
 * Runs the monitoring cycle on a clock and turns the way it ended into an exit status. RunMonitor
 * prepares the table, the signals, the log, the hooks and the header in that order, then hands
 * over to RunTicks, which sleeps until a tick is due and checks the reasons to end after it. A
 * stop signal only sets a flag that the loop reads, so the log is still finished and the status
 * worked out after an interrupted run.
 */
#include "tools/MonitorCommand.h"

#include "engine/MonitorCycle.h"
#include "files/DataLog.h"
#include "files/DataLogProbe.h"
#include "files/DocumentLog.h"
#include "link/BlockLink.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "platform/TickSchedule.h"
#include "tools/ConsoleMonitor.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogResume.h"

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

// Written by the signal handler and read by the loop; volatile sig_atomic_t is the type that a
// handler may portably assign.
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

// Sleeps for `length`, or until a signal arrives.
void SleepFor(std::chrono::nanoseconds length) {
    // Splits the length because tv_nsec must stay below one second: 1.25 s becomes 1 s and
    // 250000000 ns.
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(length);
    timespec span{};
    span.tv_sec = static_cast<time_t>(secs.count());
    span.tv_nsec = static_cast<long>((length - secs).count());
    // An interrupted sleep is not resumed for its remainder: the caller's loop looks at the stop
    // flag and the schedule again.
    nanosleep(&span, nullptr);
}

// Why the ticks stopped before the count, the time or a stop signal.
enum class TicksEnd { Asked, LineHeld, Failed };

// Runs the cycle on the schedule of --tick-ms until the count, the time or a
// stop; a line another program holds ends it at once unless --wait.
TicksEnd RunTicks(const CtlArguments& arguments, MonitorCycle& cycle, const BlockLink& link,
                  const ParamTable& table, ConsoleMonitor& console, MonitorHooks* hooks,
                  LogResume* logResume) {
    TickSchedule schedule(std::chrono::milliseconds(arguments.tickMs));
    std::optional<std::chrono::nanoseconds> end;
    // Fractions of a second are kept: 1.5 becomes 1500000000 ns. Without --seconds, `end` stays
    // empty and time never ends the run.
    if (arguments.seconds)
        end = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(*arguments.seconds));
    while (!stopRequested) {
        if (end && schedule.Elapsed() >= *end)
            return TicksEnd::Asked;
        const long long due = schedule.TakeDue();
        if (due == 0) {
            // Sleeps to the nearer of the next tick and the end, so that a long tick does not
            // overrun --seconds: with 10 s to the next tick and 3 s left, it sleeps 3 s.
            SleepFor(end ? std::min(schedule.UntilNext(), *end - schedule.Elapsed())
                         : schedule.UntilNext());
            continue;
        }
        // The number of due ticks goes to the cycle in one call, so the loop does not repeat
        // itself for each of them.
        cycle.Tick(due);
        if (logResume)
            logResume->AfterTick();
        if (hooks)
            hooks->AfterTick(table, console);
        if (console.OutputLost())
            return TicksEnd::Failed;
        // Checked after a tick, since only then has the cycle had a chance to use the line. Test
        // data skips the check, and --wait keeps ticking.
        if (!arguments.waitForLine && !arguments.testData && link.LineHeldByAnotherProgram())
            return TicksEnd::LineHeld;
        // Counts the console's samples, not ticks, and compares with >= so that a step past the
        // number still ends the run.
        if (arguments.count && console.Samples() >= *arguments.count)
            return TicksEnd::Asked;
    }
    return TicksEnd::Asked;
}

// Why --append may not add to the log file: a symbolic link without --force,
// or a file that is there but that the data log reader would refuse.
QString AppendRefusal(const CtlArguments& arguments) {
    const QFileInfo info(arguments.logFile);
    if (info.isSymLink() && !arguments.logForce)
        return QStringLiteral("%1 is a symbolic link: --append adds to it only with --force")
            .arg(arguments.logFile);
    // A file that is absent or empty has nothing to probe, so appending may start it. Anything
    // else, a directory included, goes to the probe.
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
        // Asked before the log is opened, so a refused file is left untouched.
        if (const QString refusal = AppendRefusal(arguments); !refusal.isEmpty()) {
            console::Err(refusal);
            return 1;
        }
    }
    if (!arguments.logFile.isEmpty()) {
        // Append wins when both flags are given; --force then only lets AppendRefusal accept a
        // symbolic link, and nothing is replaced.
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
    // The document holds a pointer to this local object, so the observer is removed after the
    // ticks, before `console` goes out of scope.
    doc.AddObserver(&console);
    MonitorCycle cycle(doc, &link, console);
    cycle.bTestData = arguments.testData;
    doc.Monitoring().bMonitoring = 1;

    // Borrows `log` and `table`, which are declared earlier and so outlive it. Without a log file
    // it stays empty and RunTicks gets a null pointer.
    std::optional<LogResume> logResume;
    if (!arguments.logFile.isEmpty())
        logResume.emplace(log, doc.Log(), table, arguments.logFile);
    const TicksEnd ended =
        RunTicks(arguments, cycle, link, table, console, hooks, logResume ? &*logResume : nullptr);
    doc.RemoveObserver(&console);

    // Only a held line sets the status from `ended`; lost output is picked up below by asking the
    // console itself.
    int status = ended == TicksEnd::LineHeld ? 1 : 0;
    // A log that is no longer open has nothing to finish, so a failure during the run has to count
    // through the console's LogFailed instead.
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

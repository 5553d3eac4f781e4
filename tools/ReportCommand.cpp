/*
 * Turns one log, or a folder of logs, into a report in a file or on standard output. A log is
 * loaded, its run chosen, comments and a reference added to the sources, and the report built from
 * them and rendered; a folder is read into a season table instead. Each path first refuses the
 * options that belong to the other, before it reads a log. Both end in WriteOut, whose result
 * becomes the exit status.
 */
#include "tools/ReportCommand.h"

#include "logplot/LogLoader.h"
#include "platform/CommandLine.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "report/RunReport.h"
#include "report/SeasonOutput.h"
#include "report/SeasonTable.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogInput.h"
#include "tools/OutputBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr qint64 kQuietMs = 1000;

// OUT, or standard output for "-".
int WriteOut(const QString& path, const QByteArray& bytes) {
    if (path != QLatin1String("-"))
        return WriteOutputBytes(path, bytes) ? kOk : kFailed;
    // A reader that goes away ends the output with a failure, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    QFile out;
    // The flush belongs to the test: a write may only reach a buffer, and a full disk then shows
    // up when the buffer is emptied.
    if (out.open(stdout, QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush())
        return kOk;
    console::Err(QCoreApplication::translate("korvelctl", "стандартный вывод: ошибка записи"));
    return kFailed;
}

// The run --run asks for, its traces made when it is not the one shown.
bool ChooseRun(const CtlArguments& a, LogLoader::Result& log) {
    // runNumber counts from 1 and log.run from 0, so --run 3 means index 2. Without --run, or when
    // that run is the one already loaded, the traces in `log` fit as they are.
    if (!a.runNumber || *a.runNumber - 1 == log.run)
        return true;
    const int runs = static_cast<int>(log.contents->runs.size());
    // Only the upper end is tested here; runNumber must already be at least 1.
    if (*a.runNumber > runs) {
        console::Complain(a.file, QCoreApplication::translate(
                                      "korvelctl", "в журнале нет записи %1: записей в нём %2")
                                      .arg(*a.runNumber)
                                      .arg(runs));
        return false;
    }
    // The traces are made from a single run, so index and traces change together: RunOfLog hands
    // both to Sources::Of.
    log.run = *a.runNumber - 1;
    log.traces = std::make_unique<LogTraces>(log.contents->runs[static_cast<std::size_t>(log.run)]);
    return true;
}

// No comments file counts as success. A failed read is told here, so the caller only has to
// return.
bool AddComments(const CtlArguments& a, RunReport::Sources& sources) {
    if (a.commentsFile.isEmpty())
        return true;
    QString error;
    if (comment_entries::Read(a.commentsFile, sources.comments, error))
        return true;
    console::Err(error);
    return false;
}

// A reference is loaded like the log itself, with the same stored view. When that fails this adds
// no message of its own and only passes the failure on.
bool AddReference(const CtlArguments& a, const StoredView& stored, RunReport::Sources& sources) {
    if (a.referenceFile.isEmpty())
        return true;
    LogLoader::Result reference = LoadLog(a.referenceFile, stored);
    if (!reference.ok)
        return false;
    sources.reference = {std::move(reference.contents), reference.run, a.referenceFile};
    return true;
}

// A PDF path wins over an HTML one. The same test picks the format here and the path below, so the
// two must stay in step.
int WriteRunReport(const CtlArguments& a, const RunReport& report) {
    const QByteArray bytes = a.pdfFile.isEmpty()
                                 ? report_html::Of(report, report_html::Flavour::Browser).toUtf8()
                                 : report_pdf::Of(report);
    return WriteOut(a.pdfFile.isEmpty() ? a.htmlFile : a.pdfFile, bytes);
}

int RunOfLog(const CtlArguments& a) {
    if (!a.csvFile.isEmpty()) {
        console::Complain(
            a.file, QCoreApplication::translate(
                        "korvelctl", "--csv пишет таблицу папки; для журнала — --pdf или --html"));
        return CommandLine::kUsageErrorExit;
    }
    const StoredView stored = StoredView::Read();
    LogLoader::Result log = LoadLog(a.file, stored);
    if (!log.ok)
        return kFailed;
    if (!ChooseRun(a, log))
        return kFailed;
    RunReport::Sources sources = RunReport::Sources::Of(
        a.file, *log.contents, log.run, *log.traces, stored.table, stored.graphs, stored.colours);
    // The first failure ends the chain: with an unreadable comments file the reference is not
    // loaded at all.
    if (!AddComments(a, sources) || !AddReference(a, stored, sources))
        return kFailed;
    return WriteRunReport(a, RunReport::Build(std::move(sources)));
}

// Tells the logs read once the reading has taken longer than a second.
season_table::Progress SeasonProgress(const QString& folder) {
    // The callback outlives this function, so it shares ownership of the clock; copies of the
    // callback go on measuring from the same start.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock, folder](int done, int total) {
        // Silent during the first 1000 ms, then a line at each tenth log and at the last one: of
        // 25 logs, at 10, 20 and 25, as far as these come after the first second.
        if (clock->elapsed() < kQuietMs || (done < total && done % 10 != 0))
            return;
        console::Err(QCoreApplication::translate("korvelctl", "%1: прочитано журналов: %2 из %3")
                         .arg(folder, QString::number(done), QString::number(total)));
    };
}

// A PDF, a run number, comments and a reference concern a single run, so with a folder they are a
// usage error, told before a log is read.
int RunOfFolder(const CtlArguments& a) {
    if (!a.pdfFile.isEmpty() || a.runNumber || !a.commentsFile.isEmpty() ||
        !a.referenceFile.isEmpty()) {
        console::Complain(
            a.file, QCoreApplication::translate(
                        "korvelctl", "для папки — только --csv или --html: таблица её прогонов"));
        return CommandLine::kUsageErrorExit;
    }
    const StoredView stored = StoredView::Read();
    const Season season =
        season_table::Read(a.file, stored.table, stored.period, SeasonProgress(a.file));
    // A log that could not be used costs a warning, not the table. The exit status comes from
    // WriteOut alone, so it can be 0 although some logs are absent from the output.
    for (const SeasonFailure& failure : season.failures)
        console::Warn(QDir(a.file).filePath(failure.file), failure.reason);
    const QByteArray bytes = a.csvFile.isEmpty()
                                 ? season_output::Html(season, stored.table, a.file).toUtf8()
                                 : season_output::Csv(season, stored.table);
    return WriteOut(a.csvFile.isEmpty() ? a.htmlFile : a.csvFile, bytes);
}

}  // namespace

int RunReportCommand(const CtlArguments& a) {
    // A path that does not exist is no directory either, so it is handled as a log.
    return QFileInfo(a.file).isDir() ? RunOfFolder(a) : RunOfLog(a);
}

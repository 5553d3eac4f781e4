#include "tools/ExportCommand.h"

#include "files/DataLogReader.h"
#include "files/LogCsv.h"
#include "platform/OutputFile.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogInput.h"

#include <QFile>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// Whether `out` names the log itself (also through another name).
bool IsSameFile(const QString& log, const QString& out) {
    struct stat a {};
    struct stat b {};
    return ::stat(log.toLocal8Bit().constData(), &a) == 0 &&
           ::stat(out.toLocal8Bit().constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

int WriteToStdout(const DataLogContents& contents) {
    // A reader that goes away ends the export with a failure, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || !log_csv::Write(contents, out) || !out.flush()) {
        console::Err(QStringLiteral("Error write to standard output"));
        return kFailed;
    }
    return kOk;
}

int WriteToFile(const DataLogContents& contents, const QString& path) {
    const OutputFailure failed = WriteOutputFile(
        path, [&contents](QIODevice& out) { return log_csv::Write(contents, out); });
    if (!failed)
        return kOk;
    const QString words = failed.stage == OutputFailure::Stage::Open
                              ? QStringLiteral("Error open %1: %2")
                              : QStringLiteral("Error write %1: %2");
    console::Err(words.arg(path, failed.reason));
    return kFailed;
}

}  // namespace

int RunExport(const CtlArguments& arguments) {
    const QString& log = arguments.file;
    const QString& csv = arguments.csvFile;
    const bool toStdout = csv == QLatin1String("-");
    if (!toStdout && IsSameFile(log, csv)) {
        console::Err(QStringLiteral("%1 is the log itself: give another OUT").arg(csv));
        return kFailed;
    }
    const StoredView stored = StoredView::Read();
    CDataLogReader reader(stored.table, stored.period);
    if (!reader.Read(log)) {
        console::Err(reader.LastError());
        return kFailed;
    }
    const DataLogContents contents = reader.TakeContents();
    ReportSkippedLines(contents);
    if (contents.Samples() == 0) {
        console::Err(QStringLiteral("%1: no sample could be taken from it").arg(log));
        return kFailed;
    }
    return toStdout ? WriteToStdout(contents) : WriteToFile(contents, csv);
}

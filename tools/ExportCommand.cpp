#include "tools/ExportCommand.h"

#include "files/DataLogReader.h"
#include "files/DroppedSamples.h"
#include "files/LogCsvWriter.h"
#include "platform/FileIo.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogInput.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// Whether `out` names the log itself (also through another name).
bool IsSameFile(const QString& log, const QString& out) {
    // Device and inode together identify a file, so a link to the log is recognised too. If either
    // stat fails, as for an output that does not exist yet, the answer is false and the export
    // goes on.
    struct stat a {};
    struct stat b {};
    return ::stat(log.toLocal8Bit().constData(), &a) == 0 &&
           ::stat(out.toLocal8Bit().constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Reads the log again and writes its CSV; `problem` gets the log's failure.
bool WriteCsv(const StoredView& stored, const DataLogContents& first, QIODevice& out,
              QString& problem) {
    DataLogReader reader(stored.table, stored.period);
    return LogCsvWriter::Export(reader, first, out, problem) == LogCsvWriter::Result::Written;
}

int WriteToStdout(const StoredView& stored, const DataLogContents& first) {
    // A reader that goes away ends the export with a failure, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    QFile out;
    QString problem;
    if (!out.open(stdout, QIODevice::WriteOnly) || !WriteCsv(stored, first, out, problem) ||
        !out.flush()) {
        console::Err(problem.isEmpty() ? QCoreApplication::translate(
                                             "korvelctl", "стандартный вывод: ошибка записи")
                                       : problem);
        return kFailed;
    }
    return kOk;
}

int WriteToFile(const StoredView& stored, const DataLogContents& first, const QString& path) {
    QString problem;
    const file_io::Failure failed = file_io::WriteOutput(
        path, [&](QIODevice& out) { return WriteCsv(stored, first, out, problem); });
    if (!failed)
        return kOk;
    if (!problem.isEmpty()) {
        console::Err(problem);
        return kFailed;
    }
    console::ComplainOfOutput(path, failed);
    return kFailed;
}

}  // namespace

int RunExport(const CtlArguments& arguments) {
    const QString& log = arguments.file;
    const QString& csv = arguments.csvFile;
    const bool toStdout = csv == QLatin1String("-");
    if (!toStdout && IsSameFile(log, csv)) {
        console::Complain(csv, QCoreApplication::translate(
                                   "korvelctl", "это сам журнал: укажите другой файл OUT"));
        return kFailed;
    }
    const StoredView stored = StoredView::Read();
    // The first reading keeps no samples: it finds the column names, the
    // lines to report and whether the file is a data log at all.
    DataLogReader reader(stored.table, stored.period);
    DroppedSamples dropped;
    reader.SetSampleSink(&dropped);
    if (!reader.Read(log)) {
        console::Err(reader.LastError());
        return kFailed;
    }
    const DataLogContents first = reader.TakeContents();
    ReportSkippedLines(first);
    if (dropped.Count() == 0) {
        console::Complain(
            log, QCoreApplication::translate("korvelctl", "из него не взято ни одного отсчёта"));
        return kFailed;
    }
    return toStdout ? WriteToStdout(stored, first) : WriteToFile(stored, first, csv);
}

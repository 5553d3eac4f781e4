#include "tools/ExportCommand.h"

#include "files/DataLogReader.h"
#include "files/LogCsv.h"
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
        console::Err(QCoreApplication::translate("korvelctl", "стандартный вывод: ошибка записи"));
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
                              ? QCoreApplication::translate("korvelctl", "не удаётся открыть: %1")
                              : QCoreApplication::translate("korvelctl", "ошибка записи: %1");
    console::Complain(path, words.arg(failed.reason));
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
    CDataLogReader reader(stored.table, stored.period);
    if (!reader.Read(log)) {
        console::Err(reader.LastError());
        return kFailed;
    }
    const DataLogContents contents = reader.TakeContents();
    ReportSkippedLines(contents);
    if (contents.Samples() == 0) {
        console::Complain(
            log, QCoreApplication::translate("korvelctl", "из него не взято ни одного отсчёта"));
        return kFailed;
    }
    return toStdout ? WriteToStdout(contents) : WriteToFile(contents, csv);
}

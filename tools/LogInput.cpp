/*
 * Reads the settings that the log commands depend on and prints what could not be taken from a
 * log. StoredView::Read starts from the defaults and replaces each value separately, so one
 * unusable entry does not cost the others. LoadLog passes the table and the period of such a view
 * to the loader, then prints either the loader's error or, through ReportSkippedLines, the lines
 * left out.
 */
#include "tools/LogInput.h"

#include "files/DataLogContents.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "tools/ConsoleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

StoredView StoredView::Read() {
    namespace k = keys::settings;
    const SettingsStore store;
    // A stored table of another size gives way to the defaults, and is told.
    const auto warn = [&store](const char* message) {
        console::Warn(QDir::toNativeSeparators(store.FilePath()), QString::fromLatin1(message));
    };
    StoredView view;
    // No stored bytes keep the default table without a word; only bytes that are there but that
    // Load refuses bring a warning.
    if (const auto bytes = store.ReadBinary(k::kSection, k::kParams)) {
        if (const auto table = ParamTable::Load(*bytes))
            view.table = *table;
        else
            warn(kParamsWrongSizeMessage);
    }
    if (const auto bytes = store.ReadBinary(k::kSection, k::kGraphs)) {
        if (const auto graphs = GraphTable::Load(*bytes))
            view.graphs = *graphs;
        else
            warn(kGraphsWrongSizeMessage);
    }
    view.colours = ReadColors(store);
    const int period = store.ReadInt(k::kSection, k::kTimerPeriod);
    // A result of -1 keeps the period of 1 silently, while other values outside the limits are
    // named in a warning. The limits themselves are accepted.
    if (period >= MonitoringState::kMinTimerPeriod && period <= MonitoringState::kMaxTimerPeriod)
        view.period = period;
    else if (period != -1)
        console::Warn(QDir::toNativeSeparators(store.FilePath()),
                      QCoreApplication::translate(
                          "korvelctl", "TimerPeriod=%1 вне пределов %2…%3; взят период 1")
                          .arg(period)
                          .arg(MonitoringState::kMinTimerPeriod)
                          .arg(MonitoringState::kMaxTimerPeriod));
    return view;
}

namespace {

void ReportRefusedHeaders(const DataLogContents& contents) {
    for (const DataLogContents::RefusedHeader& header : contents.refusedHeaders) {
        console::Err(QStringLiteral("%1: line %2 is a header of %3 names, more than a run takes "
                                    "(%4): the data lines under it are skipped")
                         .arg(contents.path, QString::number(header.line),
                              QString::number(header.names), QString::number(LogRun::kMaxColumns)));
    }
    // The count can exceed the headers listed: 12 counted with 10 listed gives "and 2 more". The
    // size is cast so that the subtraction stays signed.
    const std::int64_t more =
        contents.refusedHeaderCount - static_cast<std::int64_t>(contents.refusedHeaders.size());
    if (more > 0)
        console::Err(QStringLiteral("%1: and %2 more such headers").arg(contents.path).arg(more));
}

}  // namespace

void ReportSkippedLines(const DataLogContents& contents) {
    ReportRefusedHeaders(contents);
    // The refused headers are already reported by now, so they are told even when no line was
    // skipped.
    if (contents.skippedCount == 0)
        return;
    QStringList numbers;
    for (const std::int64_t line : contents.skippedLines)
        numbers << QString::number(line);
    QString list = numbers.join(QStringLiteral(", "));
    // With 25 lines skipped and 20 numbers kept, the list ends in a remainder of 5.
    const std::int64_t more = contents.skippedCount - static_cast<std::int64_t>(numbers.size());
    if (more > 0)
        list += QCoreApplication::translate("korvelctl", " и ещё %1").arg(more);
    // One pass over the pattern, so that a % in the path stays as it is.
    const QString text =
        QCoreApplication::translate(
            "korvelctl", "%1: пропущено строк: %2 (неверное число полей или не число): %3")
            .arg(contents.path, QString::number(contents.skippedCount), list);
    console::Err(text);
}

LogLoader::Result LoadLog(const QString& path, const StoredView& stored) {
    LogLoader::Result log = LogLoader::Load(path, stored.table, stored.period);
    // The contents are dereferenced only on success; on failure the error text is printed instead,
    // and the result goes back to the caller either way.
    if (log.ok)
        ReportSkippedLines(*log.contents);
    else
        console::Err(log.error);
    return log;
}

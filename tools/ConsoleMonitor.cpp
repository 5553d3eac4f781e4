/*
 * Prints each appended sample's log line to standard output and each status message or log failure
 * to standard error, keeping counts and sticky failure flags that later calls do not reset.
 */
#include "tools/ConsoleMonitor.h"

#include "files/DataLog.h"
#include "tools/ConsoleText.h"

#include <QCoreApplication>

void ConsoleMonitor::OnSampleAppended(const DataSample& sample) {
    ++samples_;
    if (!console::Out(FormatLogLine(sample, table_)))
        outputLost_ = true;
}

bool ConsoleMonitor::PrintHeader() {
    if (!console::Out(FormatLogHeader(table_)))
        outputLost_ = true;
    return !outputLost_;
}

void ConsoleMonitor::SetStatusMessage(const QString& text) {
    ++failedPeriods_;
    // "Ошибка связи с контроллером: /dev/ttyS0: ..." names the device first.
    QString words = text;
    // An empty device would turn the pattern into ": " and strip each such separator, so the text
    // stays whole then and "-" stands as the subject.
    if (!device_.isEmpty())
        words.replace(device_ + QStringLiteral(": "), QString());
    console::Complain(device_.isEmpty() ? QStringLiteral("-") : device_, words);
}

void ConsoleMonitor::OnLogWriteFailed(const QString& message) {
    logFailed_ = true;
    console::Err(message + QStringLiteral("; ") +
                 QCoreApplication::translate("korvelctl",
                                             "мониторинг продолжается, журнал будет записываться "
                                             "снова, когда файл примет запись"));
}

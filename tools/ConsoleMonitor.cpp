#include "tools/ConsoleMonitor.h"

#include "files/DataLog.h"
#include "tools/ConsoleText.h"

void ConsoleMonitor::OnSampleAppended(const DataSample& sample) {
    ++samples_;
    if (!console::Out(FormatLogLine(sample, table_)))
        outputLost_ = true;
}

void ConsoleMonitor::SetStatusMessage(const QString& text) {
    ++failedPeriods_;
    console::Err(text);
}

void ConsoleMonitor::OnLogWriteFailed(const QString& message) {
    logFailed_ = true;
    console::Err(message);
}

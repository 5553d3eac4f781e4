#pragma once

#include "engine/MonitorSink.h"
#include "model/DocumentObserver.h"

#include <QString>

#include <utility>

class ParamTable;

// Shows the monitoring on the terminal: each new sample's data line on
// standard output, failed periods and log failures on standard error. Lamps,
// icons and sounds have no place here.
class ConsoleMonitor : public MonitorSink, public DocumentObserver {
public:
    // `table` chooses the data line's values; borrowed. `device` is the line's,
    // named first in each failed period's message.
    ConsoleMonitor(const ParamTable& table, QString device)
        : table_(table), device_(std::move(device)) {}

    // The line naming the columns, before the first sample's.
    bool PrintHeader();

    void OnSampleAppended(const DataSample& sample) override;
    void SetStatusMessage(const QString& text) override;
    void OnLogWriteFailed(const QString& message) override;

    long long Samples() const { return samples_; }
    long long FailedPeriods() const { return failedPeriods_; }
    // A write of the log failed during the run (the log may have been opened again since).
    bool LogFailed() const { return logFailed_; }
    // Standard output could not be written (its reader went away, a full disk).
    bool OutputLost() const { return outputLost_; }

private:
    const ParamTable& table_;
    QString device_;
    long long samples_ = 0;
    long long failedPeriods_ = 0;
    bool logFailed_ = false;
    bool outputLost_ = false;
};

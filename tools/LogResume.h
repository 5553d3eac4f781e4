#pragma once

#include "platform/TickSchedule.h"

#include <QString>

#include <optional>

class DataLog;
class ParamTable;
struct LogState;

// After a write of the data log failed (a full disk) and the cycle closed it,
// opens the same file again as a new run with its own start line, once it can
// be written: tried at most every 10 s, told on standard error when it works.
class LogResume {
public:
    static constexpr std::chrono::seconds kRetry{10};

    // All borrowed; `path` is the log's file.
    LogResume(DataLog& log, LogState& state, const ParamTable& table, QString path,
              TickSchedule::Clock clock = TickSchedule::BootClock());

    // After each tick: tries again when the log closed itself and the wait is over.
    void AfterTick();

private:
    DataLog& log_;
    LogState& state_;
    const ParamTable& table_;
    QString path_;
    TickSchedule::Clock clock_;
    // When the log was found closed by a failure, or last tried again.
    std::optional<TickSchedule::Duration> since_;
};

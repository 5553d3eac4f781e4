/*
 * Reopens a data log that a failure closed, using a wait that AfterTick restarts and checks on
 * each call. An open log, or one without a recorded failure, clears the wait.
 */
#include "tools/LogResume.h"

#include "files/DataLog.h"
#include "files/DocumentLog.h"
#include "model/LogState.h"
#include "tools/ConsoleText.h"

#include <QCoreApplication>

#include <utility>

LogResume::LogResume(DataLog& log, LogState& state, const ParamTable& table, QString path,
                     TickSchedule::Clock clock)
    : log_(log), state_(state), table_(table), path_(std::move(path)), clock_(std::move(clock)) {}

void LogResume::AfterTick() {
    if (state_.bLogOpen || state_.LogFailure.isEmpty()) {
        since_.reset();
        return;
    }
    const TickSchedule::Duration now = clock_();
    if (!since_) {
        since_ = now;
        return;
    }
    if (now - *since_ < kRetry)
        return;
    // Set before the attempt so that a failed one also waits: closed at 100 s, tried at 110 s,
    // then at 120 s.
    since_ = now;
    // A failed attempt leaves the file as it was: its write is cut off again.
    if (!log_.Open(path_, table_, DataLog::Existing::Append))
        return;
    document_log::Attach(state_, log_);
    console::Complain(path_, QCoreApplication::translate(
                                 "korvelctl", "журнал снова пишется: новый запуск в том же файле"));
}

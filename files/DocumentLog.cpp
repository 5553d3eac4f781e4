/*
 * Keeps a LogState's log fields in step with its log: Attach fills them from the opened log, while
 * Finish and Drop close it first and then clear them through Detach.
 */
#include "files/DocumentLog.h"

#include "files/DataLog.h"
#include "model/LogState.h"

namespace document_log {
namespace {
void Detach(LogState& state, const DataLog& log) {
    if (state.LogFile == &log)
        state.LogFile = nullptr;
    state.bLogOpen = 0;
}
}  // namespace

void Attach(LogState& state, DataLog& log) {
    state.LogFile = &log;
    state.LogStartTime = log.StartTime();
    state.bLogOpen = 1;
    state.LogFailure.clear();
}

bool Finish(LogState& state, DataLog& log) {
    // A log that is already closed gets no stop line and counts as written.
    bool written = true;
    if (log.IsOpen()) {
        written = log.WriteStopLine();
        state.LogStopTime = log.StopTime();
        log.Close();
    }
    Detach(state, log);
    return written;
}

void Drop(LogState& state, DataLog& log) {
    log.Close();
    Detach(state, log);
}

}  // namespace document_log

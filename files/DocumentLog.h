#pragma once

class DataLog;
struct LogState;

// The document's side of its data log (its LogState): which log is attached
// and the times written in it. Every place that opens or closes the log goes through these,
// so the flags the monitoring reads never disagree with the file.
namespace document_log {

// Attaches a log that has just been opened.
void Attach(LogState& state, DataLog& log);

// Writes the stop line of an open log, closes it and detaches it. False when
// the stop line could not be written (the log's LastError() says why); the
// log is closed and detached either way.
bool Finish(LogState& state, DataLog& log);

// Closes the log without a stop line, as after a failed line, and detaches it.
void Drop(LogState& state, DataLog& log);

}  // namespace document_log

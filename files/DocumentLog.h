#pragma once

class CDataLog;
class CKorDoc;

// The document's side of its data log: which log is attached and the times
// written in it. Every place that opens or closes the log goes through these,
// so the flags the monitoring reads never disagree with the file.
namespace document_log {

// Attaches a log that has just been opened.
void Attach(CKorDoc& doc, CDataLog& log);

// Writes the stop line of an open log, closes it and detaches it. False when
// the stop line could not be written (the log's LastError() says why); the
// log is closed and detached either way.
bool Finish(CKorDoc& doc, CDataLog& log);

// Closes the log without a stop line, as after a failed line, and detaches it.
void Drop(CKorDoc& doc, CDataLog& log);

}  // namespace document_log

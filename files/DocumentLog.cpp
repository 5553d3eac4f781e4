#include "files/DocumentLog.h"

#include "files/DataLog.h"
#include "model/KorDoc.h"

namespace document_log {
namespace {
void Detach(CKorDoc& doc, const CDataLog& log) {
    if (doc.LogFile == &log)
        doc.LogFile = nullptr;
    doc.bLogOpen = 0;
}
}  // namespace

void Attach(CKorDoc& doc, CDataLog& log) {
    doc.LogFile = &log;
    doc.LogStartTime = log.StartTime();
    doc.bLogOpen = 1;
}

bool Finish(CKorDoc& doc, CDataLog& log) {
    bool written = true;
    if (log.IsOpen()) {
        written = log.WriteStopLine();
        doc.LogStopTime = log.StopTime();
        log.Close();
    }
    Detach(doc, log);
    return written;
}

void Drop(CKorDoc& doc, CDataLog& log) {
    log.Close();
    Detach(doc, log);
}

}  // namespace document_log

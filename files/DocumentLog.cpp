#include "files/DocumentLog.h"

#include "files/DataLog.h"
#include "model/Document.h"

namespace document_log {
namespace {
void Detach(Document& doc, const DataLog& log) {
    if (doc.LogFile == &log)
        doc.LogFile = nullptr;
    doc.bLogOpen = 0;
}
}  // namespace

void Attach(Document& doc, DataLog& log) {
    doc.LogFile = &log;
    doc.LogStartTime = log.StartTime();
    doc.bLogOpen = 1;
}

bool Finish(Document& doc, DataLog& log) {
    bool written = true;
    if (log.IsOpen()) {
        written = log.WriteStopLine();
        doc.LogStopTime = log.StopTime();
        log.Close();
    }
    Detach(doc, log);
    return written;
}

void Drop(Document& doc, DataLog& log) {
    log.Close();
    Detach(doc, log);
}

}  // namespace document_log

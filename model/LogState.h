#pragma once

#include <QDateTime>
#include <QString>

class CommentsFile;
class DataLog;

// The data log and the comments file: their names, whether the log is open
// and written to, when its run began and ended, and the open files.
struct LogState {
    int bLogOpen = 0;
    int bLogOutput = 0;
    QString LogFileName = QStringLiteral("DataLog");
    // The open data log, or null; not owned.
    DataLog* LogFile = nullptr;
    QDateTime LogStartTime;
    QDateTime LogStopTime;
    // Why the log closed by itself (a write that failed), until it is opened again.
    QString LogFailure;

    QString CommentsFileName = QStringLiteral("Comments");
    // The open comments file, or null; not owned.
    ::CommentsFile* CommentsFile = nullptr;
};

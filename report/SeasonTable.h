#pragma once

#include "report/RunCuts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

class ParamTable;

// A season of runs: every data log of one folder, a row for each of their
// runs, with the marks of the comments file beside them.
struct SeasonRow {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    QString file;  // the log's name in the folder
    int run = 1;   // its place in the log, from 1
    QDateTime start;
    double durationSeconds = 0.0;
    std::int64_t samples = 0;
    std::vector<RunCut> cuts;  // their times and fractions
    double maxTank = kNone;    // NaN where not logged
    double maxColumn = kNone;
    bool stopLine = false;
};

// A log of the folder that could not be read, and why.
struct SeasonFailure {
    QString file;
    QString reason;
};

struct Season {
    std::vector<SeasonRow> rows;  // by start; one start in file and run order
    std::vector<SeasonFailure> failures;
};

namespace season_table {

// The names the comments file has beside the logs: the program's own, with
// its dialog's extension or without.
inline const QStringList kCommentsNames{QStringLiteral("Comments.txt"), QStringLiteral("Comments")};

// Called after each log with the logs read so far and their number, from
// the thread that read it, never from two at once.
using Progress = std::function<void(int done, int total)>;

// The files of `folder` that are taken for logs: the regular files not
// hidden, in name order, but the comments file and the files korvelctl
// writes from logs (CSV, HTML, PDF, PNG), so that a table or a report kept
// beside the logs is not taken for one that cannot be read.
QStringList LogsIn(const QString& folder);
// Reads every log of `folder`, several at a time, the large ones with the
// parallel reader. A
// comments file that cannot be read is a failure of its own; the logs are
// reported without its marks.
Season Read(const QString& folder, const ParamTable& table, int periodSeconds,
            const Progress& progress = {});

}  // namespace season_table

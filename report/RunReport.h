#pragma once

#include "report/ColumnStats.h"
#include "report/CommentEntries.h"
#include "report/ReportPicture.h"
#include "report/RunBreaks.h"
#include "report/RunCuts.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class ColorTable;
class GraphTable;
class LogRun;
class LogTraces;
class ParamTable;

// Everything the report of one recorded run says, gathered from the data log,
// the comments file and the program's tables; ReportHtml and ReportPdf lay
// it out.
struct RunReport {
    // What a report is made from; the pointers must outlive Build().
    struct Sources {
        QString path;  // the data log
        const LogRun* run = nullptr;
        int runIndex = 0;  // from 0
        int runCount = 1;
        LogTraces* traces = nullptr;  // over `run`
        const ParamTable* params = nullptr;
        const GraphTable* graphs = nullptr;
        const ColorTable* colours = nullptr;
        std::vector<CommentEntry> comments;  // every entry of the comments file
        ReportPicture::Reference reference;

        // Run `run` of `contents`, read from `path` and drawn from `traces`,
        // without comments or a reference.
        static Sources Of(const QString& path, const DataLogContents& contents, int run,
                          LogTraces& traces, const ParamTable& params, const GraphTable& graphs,
                          const ColorTable& colours);
    };

    QString path;
    int runIndex = 0;
    int runCount = 1;
    QDateTime start;
    QDateTime stop;                // invalid: the run has no stop line
    double durationSeconds = 0.0;  // to its last sample
    std::int64_t samples = 0;
    QString referencePath;  // empty without a reference

    QStringList temperatureNames;  // the shown temperatures, the cuts' values
    std::vector<RunCut> cuts;
    std::vector<ColumnStats> stats;
    std::optional<double> heatUpSeconds;
    QString heatUpColumn;  // the name of the column temperature; empty when not logged
    std::vector<RunBreak> breaks;
    std::vector<CommentEntry> comments;  // during the run, in time order
    QImage picture;                      // null when the run has fewer than two samples

    static RunReport Build(Sources sources);
};

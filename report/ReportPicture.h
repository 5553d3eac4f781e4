#pragma once

#include "files/CommentMarks.h"
#include "files/DataLogContents.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class ColorTable;
class GraphTable;
class LogRun;
class LogTraces;
class ParamTable;

// The graph of a report: the run as korvelctl plot draws it, with the
// program's graphs and colours, the marks and, when given, a reference run.
struct ReportPicture {
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 600;

    struct Reference {
        std::unique_ptr<DataLogContents> contents;  // null for none
        int run = -1;
        QString path;
        double shiftSeconds = 0.0;
    };

    // Null when it could not be painted. Needs a QGuiApplication for the fonts.
    static QImage Paint(const LogRun& run, LogTraces& traces, const GraphTable& graphs,
                        const ParamTable& params, const ColorTable& colours,
                        const std::vector<CommentMark>& marks, Reference reference);
};

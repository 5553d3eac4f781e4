#pragma once

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogLoader.h"
#include "parameters/ParamTable.h"

#include <QString>

struct DataLogContents;

// What the commands on data logs (export, plot) take from the program's
// settings, read without writing anything: the defaults stand in for what
// is missing or of the wrong size.
struct StoredView {
    ParamTable table;
    GraphTable graphs;
    ColorTable colours;
    int period = 1;

    static StoredView Read();
};

// Reads `path` with its summaries as plot and report do; tells on stderr why
// it cannot be read, else the lines it skipped.
LogLoader::Result LoadLog(const QString& path, const StoredView& stored);

// The headers the reader could not take and the lines of `contents` that
// were skipped, on stderr with their numbers.
void ReportSkippedLines(const DataLogContents& contents);

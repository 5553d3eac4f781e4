#pragma once

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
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

// The headers the reader could not take and the lines of `contents` that
// were skipped, on stderr with their numbers.
void ReportSkippedLines(const DataLogContents& contents);

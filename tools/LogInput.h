#pragma once

#include "monitor/ColorTable.h"
#include "monitor/GrafTable.h"
#include "monitor/ParamTable.h"

struct DataLogContents;

// What the commands on data logs (export, plot) take from the program's
// settings, read without writing anything: the defaults stand in for what
// is missing or of the wrong size.
struct StoredView {
    ParamTable table;
    GrafTable graphs;
    ColorTable colours;
    int period = 1;

    static StoredView Read();
};

// The lines of `contents` that were skipped, on stderr with their numbers.
void ReportSkippedLines(const DataLogContents& contents);

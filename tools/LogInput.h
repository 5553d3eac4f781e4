#pragma once

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "parameters/ParamTable.h"

#include <QString>

#include <functional>

class QIODevice;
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

// The lines of `contents` that were skipped, on stderr with their numbers.
void ReportSkippedLines(const DataLogContents& contents);

// Where writing a command's output file failed, with the device's words.
struct OutputFailure {
    enum class Stage { None, Open, Write };
    Stage stage = Stage::None;
    QString reason;

    explicit operator bool() const { return stage != Stage::None; }
};

// Writes `path` with `write`. A regular file (or a new one) is written through
// a temporary file, so that a failed write leaves no half file and an older
// one stays as it was; a symbolic link keeps pointing at it. Anything else (a
// FIFO, a terminal, a device) is written directly: putting a file in its place
// would replace it.
OutputFailure WriteOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write);

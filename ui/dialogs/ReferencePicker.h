#pragma once

#include "files/DataLogContents.h"

#include <QString>

#include <memory>
#include <optional>

class ParamTable;
class QWidget;
class SettingsStore;

// A reference run chosen by the operator: the data log asked for, read with
// the wait cursor, and the run asked for when the log holds several.
struct PickedReference {
    std::unique_ptr<DataLogContents> contents;
    int run = -1;
    QString path;

    // Asks for the log and the run; none when cancelled or when the log
    // cannot be read (a message has said why then).
    static std::optional<PickedReference> Ask(QWidget* parent, SettingsStore& store,
                                              const ParamTable& params, int period);
    // Reads `path` without asking: run `run`, or the one a review shows when
    // there is no such run. None with `error` set when it cannot be read.
    static std::optional<PickedReference> Load(const QString& path, int run,
                                               const ParamTable& params, int period,
                                               QString& error);
};

#pragma once

#include "report/RunReport.h"

class QWidget;
class SettingsStore;

// "Отчёт о прогоне…" of either window: asks where to save the report of a
// run (a PDF, or HTML when the name ends so), builds it and writes it through
// the output-file routine; a failed write is told in a message box and leaves
// an older file as it was.
namespace report_saver {

// False when the operator cancelled or the file could not be written.
bool Save(QWidget* parent, SettingsStore& store, RunReport::Sources sources);

// The comments of `path` for a report; an empty path gives none. False (with
// a message) when the file cannot be read.
bool ReadComments(QWidget* parent, const QString& path, std::vector<CommentEntry>& entries);

}  // namespace report_saver

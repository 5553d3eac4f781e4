#pragma once

#include <QString>

class QIODevice;
struct DataLogContents;

// A data log as CSV for other tools: UTF-8, a header row, comma-separated,
// LF line ends. The first column is the sample's local date and time in ISO
// 8601 (its run's start time plus its seconds); then one column per column
// name of the log, in the order the names first appear. Values are numbers
// with a dot; a column that a run or a stretch of it did not log is empty.
// Appended runs follow one another.
namespace log_csv {

inline constexpr char16_t kTimeColumn[] = u"Дата и время";

// False when `out` failed to take the text.
bool Write(const DataLogContents& contents, QIODevice& out);

// One field as CSV needs it: quoted when it holds a comma, a quote or a line end.
QString Field(const QString& text);

}  // namespace log_csv

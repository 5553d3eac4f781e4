#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class LogRun;
struct DataLogContents;

// A data log as CSV for other tools: UTF-8, a header row, comma-separated,
// LF line ends. The first column is the sample's local date and time in ISO
// 8601 (its run's start time plus its seconds); then one column per column
// name of the log, in the order the names first appear. Values are numbers
// with a dot; a column that a run or a stretch of it did not log is empty.
// Appended runs follow one another. LogCsvWriter writes the rows.
namespace log_csv {

inline constexpr char16_t kTimeColumn[] = u"Дата и время";

// The column names of all runs, first appearance first; a name that one
// header carries twice is two columns.
QStringList Names(const DataLogContents& contents);
// For each column of `run`, its place among `names`; -1 for one not there.
std::vector<int> PlacesOf(const LogRun& run, const QStringList& names);
// The header row of `names`, with its line end.
QByteArray HeaderRow(const QStringList& names);

// One field as CSV needs it: quoted when it holds a comma, a quote or a line end.
QString Field(const QString& text);

}  // namespace log_csv

#pragma once

#include <QByteArray>
#include <QString>

struct Season;
class ParamTable;

// A season's table for other tools and for reading, in the interface's
// language: one row per run, the marks as "time text" and the fractions as
// durations, each list joined by "; ".
namespace season_output {

// UTF-8 CSV, a header row, LF line ends. A log that could not be read has a
// row of its own: its file and, in the last column, the reason.
QByteArray Csv(const Season& season, const ParamTable& table);
// One self-contained HTML file: the table, then the logs that could not be read.
QString Html(const Season& season, const ParamTable& table, const QString& folder);

}  // namespace season_output

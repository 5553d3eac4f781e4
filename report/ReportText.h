#pragma once

#include <QDateTime>
#include <QString>

// How the reports write times and numbers: the same in every language and
// locale, so that a report reads the same wherever it is made.
namespace report_text {

// "2:05:07": hours, minutes and seconds, rounded to the second; "—" for NaN.
QString Duration(double seconds);
// "2027-01-03 14:05:07": the wall clock time as the log wrote it.
QString WallTime(const QDateTime& time);
// "14:05:07".
QString ClockTime(const QDateTime& time);
// Two decimals, as the data log writes temperatures; "—" for NaN.
QString Number(double value);
// `text` with &, < and > escaped for HTML, quotes too.
QString Html(const QString& text);

}  // namespace report_text

/*
 * Writes one table for all runs: AllNames merges their column names into one header, PlacesOf maps
 * a run's columns onto it, and Csv then writes a row per sample, leaving a field empty where the
 * run lacks the column or the value is NaN.
 */
#pragma once

// The CSV of a data log as the simplest writer makes it, sample by sample
// through the run's own accessors and the framework's date text: the second
// opinion that the streaming export (files/LogCsvWriter) is checked against,
// byte for byte.

#include "files/DataLogContents.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <vector>

namespace reference_csv {

inline QString Field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // Inner quotes are doubled before the outer pair goes on, so a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A name repeated within a run gets as many header columns as the run with the most repeats needs.
// Runs A,B,A and A,C give A,B,A,C: the second run's A finds two already there and adds nothing.
inline QStringList AllNames(const DataLogContents& contents) {
    QStringList names;
    for (const LogRun& run : contents.runs) {
        QStringList seen;
        for (const LogColumn& column : run.Columns()) {
            const qsizetype before = seen.count(column.name);
            seen << column.name;
            if (names.count(column.name) <= before)
                names << column.name;
        }
    }
    return names;
}

// The n-th column of a name goes to the n-th place of that name: against A,B,A,C, a run with A,A
// gets 0 and 2. The names must come from AllNames over contents that hold this run; otherwise a
// place can be -1, which Csv would use as an index.
inline std::vector<int> PlacesOf(const LogRun& run, const QStringList& names) {
    std::vector<int> places;
    QStringList seen;
    for (const LogColumn& column : run.Columns()) {
        const qsizetype occurrence = seen.count(column.name);
        seen << column.name;
        qsizetype at = -1;
        for (qsizetype i = 0; i <= occurrence; ++i)
            at = names.indexOf(column.name, at + 1);
        places.push_back(static_cast<int>(at));
    }
    return places;
}

inline void AppendNumber(QByteArray& line, double value) {
    char text[32];
    std::to_chars_result result;
    // Whole values print without a decimal point, 78.0 as 78, and the bound keeps the cast within
    // long long. Others go through float, whose shortest form is 0.1 rather than the longer digits
    // of the widened double.
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        result = std::to_chars(text, text + sizeof text, static_cast<long long>(value));
    else
        result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    line.append(text, static_cast<qsizetype>(result.ptr - text));
}

inline QByteArray TimeText(const QDateTime& time) {
    const QString format = time.time().msec() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    return time.toString(format).toLatin1();
}

// The whole CSV of `contents`, read with its samples kept.
inline QByteArray Csv(const DataLogContents& contents) {
    const QStringList names = AllNames(contents);
    QStringList header{QString::fromUtf16(u"Дата и время")};
    for (const QString& name : names)
        header << Field(name);
    QByteArray text = header.join(QLatin1Char(',')).toUtf8() + '\n';
    for (const LogRun& run : contents.runs) {
        const std::vector<int> places = PlacesOf(run, names);
        std::vector<int> columnAt(static_cast<std::size_t>(names.size()), -1);
        for (std::size_t c = 0; c < places.size(); ++c)
            columnAt[static_cast<std::size_t>(places[c])] = static_cast<int>(c);
        for (std::int64_t s = 0; s < run.Samples(); ++s) {
            text += TimeText(run.DateTime(s));
            for (const int column : columnAt) {
                text += ',';
                const double value = column < 0 ? std::nan("") : run.Value(column, s);
                if (!std::isnan(value))
                    AppendNumber(text, value);
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace reference_csv

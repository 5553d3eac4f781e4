/*
 * Works out the CSV's columns and header text. Names merges the columns of all runs into one list,
 * PlacesOf maps a run's columns onto that list by the same counting of repeated names, and
 * HeaderRow quotes each name through Field.
 */
#include "files/LogCsv.h"

#include "files/DataLogContents.h"

namespace log_csv {

QStringList Names(const DataLogContents& contents) {
    QStringList names;
    for (const LogRun& run : contents.runs) {
        QStringList seen;
        for (const LogColumn& column : run.Columns()) {
            const qsizetype before = seen.count(column.name);
            seen << column.name;
            // Added only when this run repeats the name more often than the list does: A, A gives
            // two entries, and a later run with one A adds none.
            if (names.count(column.name) <= before)
                names << column.name;
        }
    }
    return names;
}

std::vector<int> PlacesOf(const LogRun& run, const QStringList& names) {
    std::vector<int> places;
    QStringList seen;
    for (const LogColumn& column : run.Columns()) {
        const qsizetype occurrence = seen.count(column.name);
        seen << column.name;
        qsizetype at = -1;
        // Steps to the same occurrence in names, so a second A lands on the second A.
        for (qsizetype i = 0; i <= occurrence; ++i) {
            at = names.indexOf(column.name, at + 1);
            if (at < 0)
                break;
        }
        places.push_back(static_cast<int>(at));
    }
    return places;
}

QByteArray HeaderRow(const QStringList& names) {
    QStringList header{QString::fromUtf16(kTimeColumn)};
    for (const QString& name : names)
        header << Field(name);
    return header.join(QLatin1Char(',')).toUtf8() + '\n';
}

QString Field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace log_csv

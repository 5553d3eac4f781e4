/*
 * Writes a season as CSV bytes or as an HTML page, both from the same Header() and Fields(), so
 * the two share their columns. Fields travel as plain text, and each format escapes them in its
 * own row function. Failures become rows with an extra last column in the CSV, and a list below
 * the table in the HTML.
 */
#include "report/SeasonOutput.h"

#include "files/LogCsv.h"
#include "parameters/ParamTable.h"
#include "report/ReportText.h"
#include "report/SeasonTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace season_output {

namespace {

constexpr int kTankTemperature = 1;
constexpr int kColumnTemperature = 3;

// The ten headings must keep the order of the values in Fields(), as only their place ties them
// together. The two maxima are named from the table, so these headings change with its shown
// names.
QStringList Header(const ParamTable& table) {
    return {QCoreApplication::translate("SeasonTable", "Файл"),
            QCoreApplication::translate("SeasonTable", "Запись"),
            QCoreApplication::translate("SeasonTable", "Начало"),
            QCoreApplication::translate("SeasonTable", "Длительность"),
            QCoreApplication::translate("SeasonTable", "Отсчётов"),
            QCoreApplication::translate("SeasonTable", "Отметки"),
            QCoreApplication::translate("SeasonTable", "Фракции"),
            QCoreApplication::translate("SeasonTable", "Макс. %1")
                .arg(table.ShownName(kTankTemperature)),
            QCoreApplication::translate("SeasonTable", "Макс. %1")
                .arg(table.ShownName(kColumnTemperature)),
            QCoreApplication::translate("SeasonTable", "Строка окончания")};
}

// All marks of a run share one field, as in 14:05:07 text; 15:10:00 text. The text is not escaped
// here, since the CSV would then show the HTML escapes.
QString Marks(const SeasonRow& row) {
    QStringList marks;
    for (const RunCut& cut : row.cuts)
        marks << report_text::ClockTime(cut.time) + QLatin1Char(' ') + cut.text;
    return marks.join(QStringLiteral("; "));
}

// Goes through the cuts in the same order as Marks(), so the second duration belongs to the second
// mark.
QString Fractions(const SeasonRow& row) {
    QStringList fractions;
    for (const RunCut& cut : row.cuts)
        fractions << report_text::Duration(cut.fractionSeconds);
    return fractions.join(QStringLiteral("; "));
}

QStringList Fields(const SeasonRow& row) {
    return {row.file,
            QString::number(row.run),
            report_text::WallTime(row.start),
            report_text::Duration(row.durationSeconds),
            QString::number(row.samples),
            Marks(row),
            Fractions(row),
            report_text::Number(row.maxTank),
            report_text::Number(row.maxColumn),
            row.stopLine ? QCoreApplication::translate("SeasonTable", "да")
                         : QCoreApplication::translate("SeasonTable", "нет")};
}

// Each field goes through log_csv::Field() before the commas are put between them. The row ends in
// a single line feed and is UTF-8 without a byte order mark.
QByteArray CsvRow(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << log_csv::Field(field);
    return (quoted.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8();
}

// The cell is a tag name, th or td, and goes in unescaped; %1 stands in the pattern twice and is
// filled in both places.
QString HtmlRow(const QStringList& fields, const char* cell) {
    QString row = QStringLiteral("<tr>");
    for (const QString& field : fields)
        row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(cell), report_text::Html(field));
    return row + QStringLiteral("</tr>\n");
}

// Gives an empty string when there are no failures, so Html() can append the result without a
// test.
QString Failures(const Season& season) {
    if (season.failures.empty())
        return {};
    QString list =
        QStringLiteral("<h2>%1</h2><ul>")
            .arg(report_text::Html(QCoreApplication::translate("SeasonTable", "Не прочитаны")));
    // One arg() call fills both places, so a %2 in a file's name is not replaced by the reason.
    for (const SeasonFailure& failure : season.failures)
        list += QStringLiteral("<li><b>%1</b>: %2</li>")
                    .arg(report_text::Html(failure.file), report_text::Html(failure.reason));
    return list + QStringLiteral("</ul>");
}

const char kStyle[] = R"(
@page { size: A4 landscape; margin: 10mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 9pt; }
table { border-collapse: collapse; }
td, th { border: 1px solid #888; padding: 1pt 4pt; vertical-align: top; }
th { background: #eee; }
)";

}  // namespace

QByteArray Csv(const Season& season, const ParamTable& table) {
    // The added heading makes eleven columns; rows of runs get an empty field under it, so that
    // the lines stay equally long.
    QByteArray csv =
        CsvRow(Header(table) << QCoreApplication::translate("SeasonTable", "Не прочитан"));
    for (const SeasonRow& row : season.rows)
        csv += CsvRow(Fields(row) << QString());
    for (const SeasonFailure& failure : season.failures) {
        // Starts from ten empty fields, puts the file's name in the first and appends the reason
        // as the eleventh, under the added heading.
        QStringList fields(Header(table).size(), QString());
        fields.front() = failure.file;
        csv += CsvRow(fields << failure.reason);
    }
    return csv;
}

// Inside this namespace a bare Html means this function, so the escaping is called as
// report_text::Html.
QString Html(const Season& season, const ParamTable& table, const QString& folder) {
    const QString title = QCoreApplication::translate("SeasonTable", "Прогоны в %1")
                              .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()));
    // The title holds the folder's path, which may contain a %2; filling both places in one arg()
    // call keeps the style sheet from being put there.
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                       "<title>%1</title><style>%2</style></head><body>\n")
                       .arg(report_text::Html(title), QLatin1String(kStyle));
    html += QStringLiteral("<h1>%1</h1>\n<table>\n").arg(report_text::Html(title));
    html += HtmlRow(Header(table), "th");
    for (const SeasonRow& row : season.rows)
        html += HtmlRow(Fields(row), "td");
    html += QStringLiteral("</table>\n") + Failures(season);
    return html + QStringLiteral("</body></html>\n");
}

}  // namespace season_output

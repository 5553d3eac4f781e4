/*
 * Builds the report's page as one string from a finished RunReport. Of() writes the head and then
 * joins the sections in a fixed order; each section function returns its own fragment and shares
 * no state with the others. Plain text is escaped on its way into a fragment, while times and
 * numbers formatted by report_text go in as they are. The flavour reaches just the style sheet,
 * the picture and the blanks; the other sections give the same markup in both forms.
 */
#include "report/ReportHtml.h"

#include "report/ReportText.h"
#include "report/RunReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>

namespace report_html {

namespace {

using report_text::Html;

// The class names must match the markup: data from DataTable(), n from Cell() and graph from
// Picture(). The Print form gets none of this, so borders, padding and alignment are also given as
// attributes there.
const char kBrowserStyle[] = R"(
@page { size: A4; margin: 12mm; }
body { font-family: "DejaVu Sans", sans-serif; font-size: 9pt; color: #000; margin: 0 auto;
       max-width: 190mm; }
h1 { font-size: 15pt; margin: 0 0 4pt 0; }
h2 { font-size: 11pt; margin: 10pt 0 3pt 0; }
table { border-collapse: collapse; }
table.data td, table.data th { border: 1px solid #888; padding: 1pt 4pt; }
table.data th { background: #eee; }
td.n { text-align: right; }
img.graph { width: 100%; }
table, h2 { break-inside: avoid; page-break-inside: avoid; }
h2 { break-after: avoid; page-break-after: avoid; }
input { font: inherit; border: none; border-bottom: 1px solid #000; width: 60mm; }
)";

// Takes ready HTML, so plain text must go through Html() first. A number is aligned twice: the
// class serves the style sheet, the align attribute the Print form.
QString Cell(const QString& text, bool number = false) {
    return number ? QStringLiteral("<td class=\"n\" align=\"right\">%1</td>").arg(text)
                  : QStringLiteral("<td>%1</td>").arg(text);
}

// Escapes the names itself, unlike Cell(); names escaped beforehand would show their escapes on
// the page.
QString HeaderRow(const QStringList& names) {
    QString row = QStringLiteral("<tr>");
    for (const QString& name : names)
        row += QStringLiteral("<th>%1</th>").arg(Html(name));
    return row + QStringLiteral("</tr>");
}

QString DataTable(const QString& rows) {
    return QStringLiteral(
               "<table class=\"data\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">%1</table>")
        .arg(rows);
}

// The name is plain text and is escaped here; the value must be ready HTML.
QString Fact(const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1:</td><td><b>%2</b></td></tr>").arg(Html(name), value);
}

QString Title(const RunReport& r) {
    QString facts;
    facts += Fact(QCoreApplication::translate("RunReport", "Журнал данных"),
                  Html(QFileInfo(r.path).absoluteFilePath()));
    // runIndex counts from 0 and is shown from 1, so index 0 of 3 runs reads 1 из 3. A log with a
    // single run gets no such line.
    if (r.runCount > 1)
        facts += Fact(QCoreApplication::translate("RunReport", "Запись"),
                      QCoreApplication::translate("RunReport", "%1 из %2")
                          .arg(r.runIndex + 1)
                          .arg(r.runCount));
    facts +=
        Fact(QCoreApplication::translate("RunReport", "Начало"), report_text::WallTime(r.start));
    // A run without a stop line gets words here, where WallTime() would give a bare dash.
    facts +=
        Fact(QCoreApplication::translate("RunReport", "Окончание"),
             r.stop.isValid()
                 ? report_text::WallTime(r.stop)
                 : Html(QCoreApplication::translate("RunReport", "без строки окончания записи")));
    facts += Fact(QCoreApplication::translate("RunReport", "Длительность"),
                  report_text::Duration(r.durationSeconds));
    facts += Fact(QCoreApplication::translate("RunReport", "Отсчётов"), QString::number(r.samples));
    if (!r.referencePath.isEmpty())
        facts += Fact(QCoreApplication::translate("RunReport", "Эталон"),
                      Html(QFileInfo(r.referencePath).absoluteFilePath()));
    return QStringLiteral("<h1>%1</h1><table>%2</table>")
        .arg(Html(QCoreApplication::translate("RunReport", "Отчёт о прогоне")), facts);
}

// The buffer writes straight into png, so the array is complete once save() returns. Base64 uses
// only letters, digits, +, / and =, so the result can stand in a quoted attribute without
// escaping. It takes four characters for three bytes: 300,000 bytes of PNG add 400,000 characters
// to the page.
QString PngDataUri(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString Picture(const RunReport& r, Flavour flavour) {
    if (r.picture.isNull())
        return QStringLiteral("<p>%1</p>")
            .arg(Html(QCoreApplication::translate("RunReport",
                                                  "В записи меньше двух отсчётов: графика нет.")));
    if (flavour == Flavour::Browser)
        return QStringLiteral("<p><img class=\"graph\" alt=\"%1\" src=\"%2\"></p>")
            .arg(Html(QCoreApplication::translate("RunReport", "График прогона")),
                 PngDataUri(r.picture));
    // The name means something only to a document that holds the image as a resource under it,
    // which report_pdf adds before it sets the HTML. Only the width is given and the height
    // follows in proportion: 1200 by 600 becomes 700 by 350.
    return QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>")
        .arg(QLatin1String(kPictureName))
        .arg(kPrintPictureWidth);
}

// The cells must keep the order and count of the headings in Cuts(): three, one for each
// temperature, then two more. With two temperatures both have seven.
QString CutRow(const RunCut& cut, int number) {
    QString row = QStringLiteral("<tr>") + Cell(QString::number(number), true) +
                  Cell(report_text::ClockTime(cut.time)) +
                  Cell(report_text::Duration(cut.seconds), true);
    for (double value : cut.values)
        row += Cell(report_text::Number(value), true);
    return row + Cell(report_text::Duration(cut.fractionSeconds), true) + Cell(Html(cut.text)) +
           QStringLiteral("</tr>");
}

QString Cuts(const RunReport& r) {
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(Html(QCoreApplication::translate("RunReport", "Отметки (отборы)")));
    // Without cuts the section keeps its heading and a sentence takes the table's place; Breaks()
    // and Comments() do the same when they are empty.
    if (r.cuts.empty())
        return html +
               QStringLiteral("<p>%1</p>")
                   .arg(Html(QCoreApplication::translate("RunReport", "Отметок в прогоне нет.")));
    QStringList names{QCoreApplication::translate("RunReport", "№"),
                      QCoreApplication::translate("RunReport", "Время"),
                      QCoreApplication::translate("RunReport", "От начала")};
    // The temperatures stand where CutRow() puts cut.values, in the same order: RunReport::Build()
    // makes both from one list of columns.
    names << r.temperatureNames << QCoreApplication::translate("RunReport", "Фракция")
          << QCoreApplication::translate("RunReport", "Текст");
    QString rows = HeaderRow(names);
    for (std::size_t i = 0; i < r.cuts.size(); ++i)
        rows += CutRow(r.cuts[i], static_cast<int>(i) + 1);
    return html + DataTable(rows) +
           QStringLiteral("<p>%1</p>")
               .arg(Html(QCoreApplication::translate(
                   "RunReport",
                   "Фракция — время от отметки до следующей, у последней — до "
                   "конца записи.")));
}

// Eight cells in the order of the headings in Stats(). Two of those headings read когда, so each
// time must directly follow the extreme it belongs to.
QString StatsRow(const ColumnStats& s) {
    return QStringLiteral("<tr>") + Cell(Html(s.name)) + Cell(report_text::Number(s.first), true) +
           Cell(report_text::Number(s.last), true) + Cell(report_text::Number(s.min), true) +
           Cell(report_text::Duration(s.minSeconds), true) +
           Cell(report_text::Number(s.max), true) +
           Cell(report_text::Duration(s.maxSeconds), true) +
           Cell(report_text::Number(s.mean), true) + QStringLiteral("</tr>");
}

QString Stats(const RunReport& r) {
    QString rows = HeaderRow({QCoreApplication::translate("RunReport", "Параметр"),
                              QCoreApplication::translate("RunReport", "Первое"),
                              QCoreApplication::translate("RunReport", "Последнее"),
                              QCoreApplication::translate("RunReport", "Минимум"),
                              QCoreApplication::translate("RunReport", "когда"),
                              QCoreApplication::translate("RunReport", "Максимум"),
                              QCoreApplication::translate("RunReport", "когда"),
                              QCoreApplication::translate("RunReport", "Среднее")});
    for (const ColumnStats& s : r.stats)
        rows += StatsRow(s);
    return QStringLiteral("<h2>%1</h2>")
               .arg(Html(QCoreApplication::translate("RunReport", "Параметры"))) +
           DataTable(rows) +
           QStringLiteral("<p>%1</p>")
               .arg(Html(
                   QCoreApplication::translate("RunReport", "«Когда» — время от начала прогона.")));
}

QString HeatUp(const RunReport& r) {
    QString text;
    // This test comes first because heatUpSeconds is empty in both of the first two cases. Turned
    // round, a run without the column would be said not to have settled, with empty brackets for
    // the name.
    if (r.heatUpColumn.isEmpty())
        text = QCoreApplication::translate("RunReport", "температура колонны не записана");
    else if (!r.heatUpSeconds)
        text = QCoreApplication::translate("RunReport", "температура колонны (%1) не установилась")
                   .arg(r.heatUpColumn);
    else
        text =
            QCoreApplication::translate("RunReport", "%1 до установления температуры колонны (%2)")
                .arg(report_text::Duration(*r.heatUpSeconds), r.heatUpColumn);
    // text is escaped here as a whole, so the column's name went into it plain. One arg() call
    // fills all three places, so a %3 within that name is not taken for a place to fill.
    return QStringLiteral("<h2>%1</h2><p><b>%2</b></p><p>%3</p>")
        .arg(Html(QCoreApplication::translate("RunReport", "Разогрев")), Html(text),
             Html(QCoreApplication::translate(
                 "RunReport",
                 "Время от начала, когда скорость изменения температуры колонны впервые "
                 "держится ниже 0,1 °C/мин целую минуту (после подъёма на 5 °C).")));
}

// The clock time is the run's start plus the break's seconds, cut to whole milliseconds: 14:00:00
// and 90.5 s give 90,500 ms and show as 14:01:30. An invalid start stays invalid after the
// addition and shows as a dash.
QString BreakRow(const RunBreak& b, const RunReport& r) {
    // A restart has no length, so its last cell stays empty, where Duration() would write 0:00:00.
    const bool restart = b.kind == RunBreak::Kind::Restart;
    return QStringLiteral("<tr>") +
           Cell(Html(restart ? QCoreApplication::translate("RunReport", "Сброс данных")
                             : QCoreApplication::translate("RunReport", "Пропуск"))) +
           Cell(report_text::ClockTime(r.start.addMSecs(qint64(b.seconds * 1000)))) +
           Cell(report_text::Duration(b.seconds), true) +
           Cell(restart ? QString() : report_text::Duration(b.length), true) +
           QStringLiteral("</tr>");
}

QString Breaks(const RunReport& r) {
    QString html =
        QStringLiteral("<h2>%1</h2>")
            .arg(Html(QCoreApplication::translate("RunReport", "Сбросы данных и пропуски")));
    if (r.breaks.empty())
        return html + QStringLiteral("<p>%1</p>")
                          .arg(Html(QCoreApplication::translate("RunReport", "Нет.")));
    QString rows = HeaderRow({QCoreApplication::translate("RunReport", "Что"),
                              QCoreApplication::translate("RunReport", "Время"),
                              QCoreApplication::translate("RunReport", "От начала"),
                              QCoreApplication::translate("RunReport", "Длительность")});
    for (const RunBreak& b : r.breaks)
        rows += BreakRow(b, r);
    return html + DataTable(rows);
}

QString Comments(const RunReport& r) {
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(Html(QCoreApplication::translate("RunReport", "Комментарии")));
    if (r.comments.empty())
        return html + QStringLiteral("<p>%1</p>")
                          .arg(Html(QCoreApplication::translate("RunReport", "Нет.")));
    QString rows;
    // The br tags go in after the escaping; the other way round they would be escaped too and show
    // as text.
    for (const CommentEntry& entry : r.comments)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(report_text::ClockTime(entry.time),
                         Html(entry.text).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    return html + DataTable(rows);
}

// The Print form draws a line of underscores because QTextDocument has no input fields. In the
// Browser form the name is also the field's label, and Html() escapes quotes, so a quote in it
// cannot end the attribute early.
QString Blank(const QString& name, Flavour flavour) {
    const QString field =
        flavour == Flavour::Browser
            ? QStringLiteral("<input type=\"text\" aria-label=\"%1\">").arg(Html(name))
            : QStringLiteral("________________________________");
    return QStringLiteral("<tr><td>%1:</td><td>%2</td></tr>").arg(Html(name), field);
}

// The fields have no form or script behind them: what is typed stays in the open page and is
// printed with it, but does not reach the report's data.
QString Blanks(Flavour flavour) {
    return QStringLiteral("<h2>%1</h2><table cellpadding=\"4\">%2%3%4%5</table>")
        .arg(Html(QCoreApplication::translate("RunReport", "Заполняется вручную")),
             Blank(QCoreApplication::translate("RunReport", "Объём загрузки, л"), flavour),
             Blank(QCoreApplication::translate("RunReport", "Крепость загрузки, % об."), flavour),
             Blank(QCoreApplication::translate("RunReport", "Оператор"), flavour),
             Blank(QCoreApplication::translate("RunReport", "Подпись"), flavour));
}

}  // namespace

// The page declares UTF-8, so whoever stores the string must encode it that way, or the Cyrillic
// text will be misread.
QString Of(const RunReport& report, Flavour flavour) {
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">");
    html += QStringLiteral("<title>%1 — %2</title>")
                .arg(Html(QCoreApplication::translate("RunReport", "Отчёт о прогоне")),
                     Html(QFileInfo(report.path).fileName()));
    if (flavour == Flavour::Browser)
        html += QStringLiteral("<style>%1</style>").arg(QLatin1String(kBrowserStyle));
    html += QStringLiteral("</head><body>");
    html += Title(report) + Picture(report, flavour) + Cuts(report);
    html += Stats(report) + HeatUp(report) + Breaks(report) + Comments(report) + Blanks(flavour);
    return html + QStringLiteral("</body></html>\n");
}

}  // namespace report_html

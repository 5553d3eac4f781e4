/*
 * Builds the text shown for one sample of the graph view. Of collects the time and one formatted
 * row for each shown graph, and RichText later turns that collected data into an HTML table
 * without needing the sample or the tables again. ElapsedText supplies the clock form of the time
 * for the heading.
 */
#include "monitor/GraphReadout.h"

#include "monitor/ColorTable.h"
#include "monitor/GrafTable.h"
#include "monitor/ParamValue.h"

namespace {

// An 0xAARRGGBB colour as "#rrggbb".
QString Html(std::uint32_t argb) {
    // The mask drops the alpha byte and the padding keeps six digits: 0xFF0000FF gives "#0000ff".
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString ValueText(const DataSample& sample, int param) {
    const std::optional<ParamValue> value = GetParamValue(sample, param);
    if (!value)
        return QStringLiteral("--");
    // The recommended formats pad to a fixed width, as %7.2f does; the padding is trimmed because
    // the table aligns the values itself.
    return FormatParamValue(RecommendedFormat(param), *value).trimmed();
}

}  // namespace

GraphReadout GraphReadout::Of(const DataSample& sample, std::int64_t index, const GrafTable& graphs,
                              const ColorTable& colours, int current) {
    GraphReadout readout;
    readout.sample = index;
    readout.time = sample.Time;
    for (int i = 0; i < GrafTable::kGraphCount; ++i) {
        if (graphs[i].Show == 0)
            continue;
        // The comparison uses the graph's own index, not the row's, so hidden graphs before it do
        // not shift the mark. If the current graph is hidden, no row is marked.
        readout.rows.push_back({graphs[i].Name, ColorTable::ToArgb(colours[i]),
                                ValueText(sample, graphs[i].Param), i == current});
    }
    return readout;
}

QString GraphReadout::RichText(std::uint32_t background, std::uint32_t text) const {
    QString html = QStringLiteral(
                       "<table cellspacing=\"0\" cellpadding=\"1\" bgcolor=\"%1\">"
                       "<tr><td colspan=\"2\"><font color=\"%2\"><b>%3 с</b> (%4)</font></td></tr>")
                       .arg(Html(background), Html(text), QString::number(time), ElapsedText(time));
    for (const Row& row : rows) {
        const QString colour = Html(row.colour);
        // Escaping comes before the bold tags are added, since otherwise the tags would be escaped
        // too.
        QString name = QStringLiteral("■ ") + row.name.toHtmlEscaped();
        QString value = row.value.toHtmlEscaped();
        if (row.current) {
            name = QStringLiteral("<b>%1</b>").arg(name);
            value = QStringLiteral("<b>%1</b>").arg(value);
        }
        // All three strings go into one arg call, so a graph name that contains "%3" is not taken
        // for a placeholder.
        html += QStringLiteral(
                    "<tr><td><font color=\"%1\">%2</font></td>"
                    "<td align=\"right\">&nbsp;&nbsp;<font color=\"%1\">%3</font></td></tr>")
                    .arg(colour, name, value);
    }
    html += QStringLiteral("</table>");
    return html;
}

QString ElapsedText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // Widened, so that the most negative Time is turned round without overflow.
    const auto magnitude =
        static_cast<unsigned long long>(negative ? -(seconds + 1) : seconds) + (negative ? 1u : 0u);
    // For -3661 the magnitude is 3661, giving 1 hour, 1 minute and 1 second, shown as "-1:01:01".
    const unsigned long long hours = magnitude / 3600;
    const unsigned long long minutes = magnitude / 60 % 60;
    const unsigned long long rest = magnitude % 60;
    return QStringLiteral("%1%2:%3:%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

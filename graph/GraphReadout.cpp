/*
 * Gathers the texts for one sample into a row per shown graph, and joins them into display
 * strings. Of asks the live traces for the time and values, adds the reference and rate where
 * those sources know the parameter, and lets ShownValue fold everything into the row's value.
 * PlainText then needs just the name and that finished value of each row.
 */
#include "graph/GraphReadout.h"

#include "graph/ColorTable.h"
#include "graph/GraphPainter.h"
#include "graph/GraphTable.h"
#include "graph/RateTraces.h"
#include "graph/ReferenceTraces.h"
#include "parameters/ParamValue.h"

#include <QCoreApplication>

// The text is trimmed because a format may pad the number to a width, which is of no use in
// running text.
QString ParamValueText(const DataSample& sample, int param) {
    const std::optional<ParamValue> value = GetParamValue(sample, param);
    if (!value)
        return QStringLiteral("--");
    return FormatParamValue(RecommendedFormat(param), *value).trimmed();
}

GraphReadout GraphReadout::Of(GraphTraces& traces, std::int64_t index, const GraphTable& graphs,
                              const ColorTable& colours, int current) {
    return Of(traces, index, graphs, colours, current, nullptr, nullptr);
}

GraphReadout GraphReadout::Of(GraphTraces& traces, std::int64_t index, const GraphTable& graphs,
                              const ColorTable& colours, int current, ReferenceTraces* reference,
                              RateTraces* rates) {
    GraphReadout readout;
    readout.sample = index;
    readout.time = traces.Seconds(index);
    for (int i = 0; i < GraphTable::kGraphCount; ++i) {
        // Hidden graphs leave no gap, so a row's position is not its graph number; name, colour
        // and the current flag are therefore taken here, while i is known.
        if (graphs[i].Show == 0)
            continue;
        Row row{graphs.ShownName(i),
                ColorTable::ToArgb(colours[i]),
                traces.ValueText(graphs[i].Param, index),
                i == current,
                {},
                {},
                {}};
        const int param = graphs[i].Param;
        if (reference && reference->ColumnOf(param) >= 0) {
            row.reference = reference->ValueText(param, index);
            const std::optional<double> live = traces.Value(param, index);
            const std::optional<double> ref = reference->ValueAt(param, index);
            // Needs both numbers, and is otherwise left empty. The sign is always written: live
            // 61.5 against reference 60.25 gives "+1.25".
            if (live && ref)
                row.difference = QString::asprintf("%+.2f", *live - *ref);
        }
        if (rates && rates->HasRate(param))
            row.rate = rates->ValueText(param, index);
        // Has to come last: ShownValue reads the fields filled above, and its result replaces the
        // bare value. Calling it again on a finished row would append the same parts twice.
        row.value = ShownValue(row);
        readout.rows.push_back(std::move(row));
    }
    return readout;
}

QString GraphReadout::ShownValue(const Row& row) {
    QString text = row.value;
    // The difference is looked at only inside this branch, so it never appears without its
    // reference.
    if (!row.reference.isEmpty()) {
        text += row.difference.isEmpty()
                    ? QCoreApplication::translate("GraphReadout", "  эталон %1").arg(row.reference)
                    : QCoreApplication::translate("GraphReadout", "  эталон %1 (%2)")
                          .arg(row.reference, row.difference);
    }
    if (!row.rate.isEmpty())
        text += QStringLiteral("  ") + row.rate;
    return text;
}

QString GraphReadout::TimeText() const {
    return QCoreApplication::translate("GraphReadout", "%1 с (%2)")
        .arg(QString::number(time), ElapsedText(time));
}

QString GraphReadout::PlainText() const {
    QString text = TimeText();
    // Name and value are passed in a single arg call, which substitutes both at once; a "%2"
    // inside a graph's name is thus left as it is.
    for (const Row& row : rows)
        text += QStringLiteral("\n%1: %2").arg(row.name, row.value);
    return text;
}

QString ElapsedText(std::int64_t seconds) {
    const bool negative = seconds < 0;
    // Widened, so that the most negative Time is turned round without overflow.
    const auto magnitude =
        static_cast<unsigned long long>(negative ? -(seconds + 1) : seconds) + (negative ? 1u : 0u);
    // The hours are not wrapped at a day, while minutes and seconds are padded to two digits: 3725
    // gives 1, 62 % 60 = 2 and 5, shown as "1:02:05".
    const unsigned long long hours = magnitude / 3600;
    const unsigned long long minutes = magnitude / 60 % 60;
    const unsigned long long rest = magnitude % 60;
    return QStringLiteral("%1%2:%3:%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

/*
 * Turns the range check of a whole settings record into text for the operator. The check yields
 * the settings outside their range, each of them becomes a "label: value" line, and the lines are
 * joined into one refusal. An empty list gives no message at all, which the write commands take as
 * leave to go on.
 */
#include "engine/RecordCheck.h"

#include "labels/SettingLabels.h"
#include "link/BlockImageLayout.h"

#include <QCoreApplication>

namespace record_check {

QString LabelOf(const SettingsMember& member) {
    for (const block_image::ImageField& row : block_image::ImageFields()) {
        if (row.member == member)
            return setting_labels::TextOf(row.field);
    }
    // Reached only when no row of the image table holds the member, so this setting gets its label
    // here.
    if (member == SettingsMember{&BlockSettings::ResPwm3Set})
        return QCoreApplication::translate("record_check", "Резерв: ШИМ канала 3 (%)");
    return QStringLiteral("?");
}

QString OutsideText(const setting_ranges::OutOfRange& outside) {
    // A float is shown without limits; nine significant digits tell any two single-precision
    // values apart.
    if (outside.isFloat)
        return QCoreApplication::translate("record_check", "%1 (не число блока)")
            .arg(QString::number(outside.shown, 'g', 9));
    return QCoreApplication::translate("record_check", "%1 (допустимо %2…%3)")
        .arg(outside.shown)
        .arg(outside.range.min)
        .arg(outside.range.max);
}

QStringList OutOfRangeLines(const BlockSettings& settings) {
    QStringList lines;
    for (const setting_ranges::OutOfRange& outside : setting_ranges::Check(settings))
        lines << QStringLiteral("%1: %2").arg(LabelOf(outside.member), OutsideText(outside));
    return lines;
}

std::optional<QString> WriteRefusal(const BlockSettings& settings) {
    const QStringList lines = OutOfRangeLines(settings);
    if (lines.isEmpty())
        return std::nullopt;
    return QCoreApplication::translate(
               "record_check",
               "Установки не записаны в контроллер: значения вне допустимых пределов:\n%1")
        .arg(lines.join(QLatin1Char('\n')));
}

}  // namespace record_check

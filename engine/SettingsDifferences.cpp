/*
 * Compares two settings records slot by slot and words the result as a question. Compare walks the
 * block image table, decides equality on the bytes a write would send, and only then turns both
 * values into text in the way the label asks for; the two stop permissions of the state byte
 * follow at the end. QuestionText takes that list, puts the values out of range first and cuts it
 * to a limit. A single value out of range turns the question into a plain statement.
 */
#include "engine/SettingsDifferences.h"

#include "engine/RecordCheck.h"
#include "labels/SettingLabels.h"
#include "link/BlockImageLayout.h"
#include "model/Conversions.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <variant>

namespace settings_differences {
namespace {

using namespace block_image;
using setting_labels::Label;
using setting_labels::LabelOf;
using setting_labels::Shown;

// The member's value as a number (the four window bytes as one).
double NumberOf(const SettingsMember& member, const BlockSettings& s) {
    // The variant holds a pointer to a member, so the visit finds both the type and the value of
    // the setting without a switch over the fields.
    return std::visit(
        [&s](auto pointer) -> double {
            using T = std::decay_t<decltype(s.*pointer)>;
            if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(s.*pointer);
            } else {
                // The first byte is the highest: 1, 2, 3, 4 gives 1, 258, 66051 and then 16909060.
                // Four bytes stay far below 2^53, so the double holds the result exactly.
                double packed = 0;
                for (std::uint8_t byte : s.*pointer)
                    packed = packed * 256 + byte;
                return packed;
            }
        },
        member);
}

QString BytesOf(const SettingsMember& member, const BlockSettings& s) {
    // get_if gives a pointer to the stored member pointer, hence the two stars below; it is null
    // for a setting of any other type, which is then shown as one number.
    const auto* bytes = std::get_if<std::array<std::uint8_t, 4> BlockSettings::*>(&member);
    if (!bytes)
        return QString::number(NumberOf(member, s));
    QStringList parts;
    for (std::uint8_t byte : s.**bytes)
        parts << QString::number(byte);
    return parts.join(QLatin1Char(' '));
}

QString ValueText(const Label& label, const SettingsMember& member, const BlockSettings& s) {
    const double value = NumberOf(member, s);
    const int whole = static_cast<int>(value);
    switch (label.shown) {
        case Shown::Number:
            return QString::number(whole);
        case Shown::Temperature:
            return QString::number(TempShown(static_cast<std::int16_t>(whole))) +
                   QStringLiteral(" °C");
        case Shown::ThermNumber:
            return QString::number(ThermNumberShown(static_cast<std::uint8_t>(whole)));
        case Shown::Flags:
            // The digits are raised to upper case and padded before the prefix is joined on, so 10
            // becomes "0x0A" and the x stays small.
            return QStringLiteral("0x") +
                   QString::number(whole, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        case Shown::OnOff:
            return whole != 0 ? QCoreApplication::translate("settings_differences", "вкл")
                              : QCoreApplication::translate("settings_differences", "выкл");
        case Shown::Float:
            return QString::number(value, 'g', 9);
        case Shown::Mode:
            // A mode number without a name in the list is shown as the bare number, so an odd
            // value from the unit still appears in the text.
            return whole >= 0 && whole < label.modes.size() ? label.modes[whole]
                                                            : QString::number(whole);
        case Shown::Bytes:
            return BytesOf(member, s);
    }
    return QString::number(value);
}

// The bytes a write sends for the row's member (a float's bytes too, so that
// values compare exactly).
std::array<std::uint8_t, 4> BytesSent(const ImageField& row, const BlockSettings& s) {
    // Zeroed first, so that the bytes a shorter kind does not fill compare equal on both sides.
    std::array<std::uint8_t, 4> bytes{};
    PutSetting(bytes, 0, row.kind, row.member, s);
    return bytes;
}

void CompareStopPermission(std::vector<Difference>& out, const char* label, std::uint8_t bit,
                           const BlockSettings& record, const BlockSettings& unit) {
    // The mask brings each side down to on or off, so other bits of the state byte never make a
    // difference here.
    const bool inRecord = (record.UnitState & bit) != 0;
    const bool inUnit = (unit.UnitState & bit) != 0;
    if (inRecord == inUnit)
        return;
    auto text = [](bool on) {
        return on ? QCoreApplication::translate("settings_differences", "вкл")
                  : QCoreApplication::translate("settings_differences", "выкл");
    };
    // The label arrives untranslated and is looked up here. outOfRange keeps its default false,
    // since a single bit has no range to leave.
    out.push_back(
        {QCoreApplication::translate("settings_differences", label), text(inRecord), text(inUnit)});
}

}  // namespace

std::vector<Difference> Compare(const BlockSettings& record, const BlockSettings& unit) {
    std::vector<Difference> out;
    for (const ImageField& row : ImageFields()) {
        // Rows that the block writes do not carry are left out; the state byte has its own
        // comparison below.
        if (row.write.carry != Carry::Blocks)
            continue;
        // What a write of `record` sends in this slot: nothing of a setpoint
        // whose mode the record does not hold.
        if (!Applies(row, record) && !Applies(row, unit))
            continue;
        // Only the record is checked, because it is the side that would be written. A value out of
        // range is listed even when the unit holds the same bytes, as it bars the write either
        // way.
        const bool outside = !setting_ranges::InRange(row.member, record);
        if (!outside && BytesSent(row, record) == BytesSent(row, unit))
            continue;
        const Label label = LabelOf(row.field);
        QString stored = ValueText(label, row.member, record);
        if (outside)
            stored =
                QCoreApplication::translate("settings_differences", "%1 — недопустимо").arg(stored);
        out.push_back(
            {setting_labels::TextOf(label), stored, ValueText(label, row.member, unit), outside});
    }
    // Both bits lie in the upper half of the state byte. With 0x30 in the record and 0x10 in the
    // unit, this call adds nothing and the next one adds a line.
    CompareStopPermission(
        out, QT_TRANSLATE_NOOP("settings_differences", "Разрешение останова по аварии"), 0x10,
        record, unit);
    CompareStopPermission(out,
                          QT_TRANSLATE_NOOP("settings_differences",
                                            "Разрешение останова при потере связи с компьютером"),
                          0x20, record, unit);
    return out;
}

bool AnyOutOfRange(const std::vector<Difference>& differences) {
    for (const Difference& d : differences) {
        if (d.outOfRange)
            return true;
    }
    return false;
}

QString QuestionText(const std::vector<Difference>& all, std::size_t limit) {
    // The values that keep the record from being written come first.
    std::vector<Difference> differences = all;
    // The stable form keeps the block order inside both groups. Without this step, a bad value
    // past the limit would be hidden behind "more" while the closing text speaks of it.
    std::stable_partition(differences.begin(), differences.end(),
                          [](const Difference& d) { return d.outOfRange; });
    QString text = QCoreApplication::translate(
        "settings_differences", "Установки в контроллере отличаются от сохранённых в программе:\n");
    for (std::size_t i = 0; i < differences.size() && i < limit; ++i) {
        const Difference& d = differences[i];
        text += QCoreApplication::translate("settings_differences",
                                            "\n%1: сохранено %2, в контроллере %3")
                    .arg(d.label, d.record, d.unit);
    }
    // With 13 differences and a limit of 10, ten lines are shown and this adds "3 more".
    if (differences.size() > limit)
        text += QCoreApplication::translate("settings_differences", "\n… и ещё %1")
                    .arg(differences.size() - limit);
    if (AnyOutOfRange(differences)) {
        text += QCoreApplication::translate(
            "settings_differences",
            "\n\nСохранённые установки содержат недопустимые значения и не будут записаны в "
            "контроллер. Действуют установки контроллера.");
        // Returns before the question is added: WriteRefusal would turn such a record down, so
        // there is nothing to ask.
        return text;
    }
    text += QCoreApplication::translate("settings_differences",
                                        "\n\nЗаписать сохранённые установки в контроллер?");
    return text;
}

}  // namespace settings_differences

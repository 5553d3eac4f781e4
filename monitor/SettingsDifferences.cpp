/*
 * Finds where two sets of controller settings differ, a saved record and the ones in the unit, and
 * words the question whether to write the record to the controller. Compare walks the rows of
 * ImageFields, turns each member into a number and a text, and collects a Difference for each
 * mismatch; two permission bits of UnitState are compared separately at the end. LabelOf supplies
 * the name and display kind of a field, and ValueText formats by that kind. QuestionText then
 * lists the differences up to a limit. Nothing here changes the settings or talks to the unit.
 */
#include "monitor/SettingsDifferences.h"

#include "link/ParamImageLayout.h"
#include "model/Conversions.h"

#include <QStringList>

#include <variant>

namespace settings_differences {
namespace {

using namespace param_image;
using F = SettingField;

// Chooses the branch of ValueText, so a new kind needs a branch there.
enum class Shown { Number, Temperature, ThermNumber, Flags, OnOff, Float, Mode, Bytes };

// The text is a UTF-8 literal that needs no owner; `modes` is filled only for the Mode kind and
// stays empty otherwise.
struct Label {
    const char* text;
    Shown shown;
    QStringList modes = {};
};

// The position in each of these lists is the stored mode number, so the order must not change:
// tank mode 2 reads "Стаб. Дбака".
const QStringList kTankModes{"Отключен", "Мощн. (%ШИМ)", "Стаб. Дбака", "Стаб. Тбака"};
const QStringList kValveModes{"Отключен в 0",   "Отключен в 1",   "Заданный ШИМ",
                              "Стаб. Тдефлегм", "Стаб. Тколонны", "Стаб. Ткол-Тдеф"};
const QStringList kResModes{"Отключен", "Мощн. (%ШИМ)", "Стаб. Ацп3", "Стаб. Трез"};

// Returns the label by value, with a copy of the mode list where there is one; QStringList shares
// its data, so the copy is cheap.
Label LabelOf(SettingField field) {
    switch (field) {
        case F::FwVersionMajor:
            return {"Версия прошивки", Shown::Number};
        case F::FwVersionMinor:
            return {"Версия прошивки", Shown::Number};
        case F::SignalFlags:
            return {"Сигнал", Shown::Flags};
        case F::AlarmFlags:
            return {"Отключение", Shown::Flags};
        case F::InvertFlags:
            return {"Инверсии превышения пределов", Shown::Flags};
        case F::TankOutInvert:
            return {"Бак: Инверс. выхода", Shown::OnOff};
        case F::ValveOutInvert:
            return {"Клапан: Инверсия выхода", Shown::OnOff};
        case F::ValvePulse:
            return {"Импульсный клапан", Shown::OnOff};
        case F::ValvePwmPeriod:
            return {"Период ШИМ (тики 100 мс)", Shown::Number};
        case F::ValvePulseLen:
            return {"Длит.импульса для имп. клап.", Shown::Number};
        case F::ResOutInvert:
            return {"Резерв: Инверс. выхода", Shown::OnOff};
        case F::TankThermIndex:
            return {"Номер термометра бака", Shown::ThermNumber};
        case F::DephThermIndex:
            return {"Номер термометра дефлегматора", Shown::ThermNumber};
        case F::ColThermIndex:
            return {"Номер термометра колонны", Shown::ThermNumber};
        case F::ResThermIndex:
            return {"Номер резервного термометра", Shown::ThermNumber};
        case F::DisplayWindows:
            return {"Окна индикации", Shown::Flags};
        case F::DisplayContrast:
            return {"Контраст (%)", Shown::Number};
        case F::DisplayBacklight:
            return {"Подсветка (%)", Shown::Number};
        case F::UserWindowParams:
            return {"Окно пользователя", Shown::Bytes};
        case F::TankTempMax:
            return {"ТбМакс", Shown::Temperature};
        case F::DephTempMax:
            return {"ТдМакс", Shown::Temperature};
        case F::ColTempMax:
            return {"ТкМакс", Shown::Temperature};
        case F::ResTempMax:
            return {"ТрМакс", Shown::Temperature};
        case F::PressAdcOffset:
            return {"Бак: Смещение АЦП", Shown::Number};
        case F::ResAdcOffset:
            return {"Резерв: Смещение АЦП", Shown::Number};
        case F::PressAdcScale:
            return {"Бак: Множитель АЦП", Shown::Float};
        case F::ResAdcScale:
            return {"Резерв: Множитель АЦП", Shown::Float};
        case F::TankMode:
            return {"Режим бака", Shown::Mode, kTankModes};
        case F::TankPwmSet:
            return {"Бак: ШИМ(%)", Shown::Number};
        case F::TankPressSet:
            return {"Дбака", Shown::Number};
        case F::TankPressKp:
            return {"Давл.Кпроп", Shown::Float};
        case F::TankPressKi:
            return {"Давл.Кинт", Shown::Float};
        case F::TankPressKd:
            return {"Давл.Кдиф", Shown::Float};
        case F::TankTempSet:
            return {"Тбака", Shown::Temperature};
        case F::TankTempKp:
            return {"Темп.Кпроп", Shown::Float};
        case F::TankTempKi:
            return {"Темп.Кинт", Shown::Float};
        case F::TankTempKd:
            return {"Темп.Кдиф", Shown::Float};
        case F::ResMode:
            return {"Резерв: Режим работы", Shown::Mode, kResModes};
        case F::ResPwmSet:
            return {"Резерв: ШИМ(%)", Shown::Number};
        case F::ResAdcSet:
            return {"Стаб. АЦП3", Shown::Number};
        case F::ResTempSet:
            return {"Стаб. Трез", Shown::Temperature};
        case F::ResKp:
            return {"Резерв: К проп", Shown::Float};
        case F::ResKi:
            return {"Резерв: К инт", Shown::Float};
        case F::ResKd:
            return {"Резерв: К диф", Shown::Float};
        case F::ValveMode:
            return {"Режим клапана", Shown::Mode, kValveModes};
        case F::ValvePwmSet:
            return {"Клапан: Заданный ШИМ", Shown::Number};
        case F::ValveDephSet:
            return {"Клапан: Стаб. Тдефлегм", Shown::Temperature};
        case F::ValveColSet:
            return {"Клапан: Стаб. Тколонны", Shown::Temperature};
        case F::ValveDiffSet:
            return {"Клапан: Стаб. Ткол-Тдеф", Shown::Temperature};
        case F::ValveKp:
            return {"Клапан: Кпроп", Shown::Float};
        case F::ValveKi:
            return {"Клапан: Кинт", Shown::Float};
        case F::ValveKd:
            return {"Клапан: Кдифф", Shown::Float};
        case F::TankPressMax:
            return {"ДбМакс", Shown::Number};
        case F::ResAdcMax:
            return {"А4Макс", Shown::Number};
        case F::AdcSignalFlags:
            return {"Сигнал (АЦП)", Shown::Flags};
        case F::AdcAlarmFlags:
            return {"Отключение (АЦП)", Shown::Flags};
        case F::AdcInvertFlags:
            return {"Инверсии превышения (АЦП)", Shown::Flags};
        case F::LinkLossTimeout:
            return {"Максим. время отсутствия связи (сек)", Shown::Number};
    }
    // Keeps a field without a case visible in the list, as "?" with a plain number.
    return {"?", Shown::Number};
}

// The member's value as a number (the four window bytes as one).
double NumberOf(const SettingsMember& member, const BlockSettings& s) {
    // A SettingsMember is a variant of pointers to members of different types. The visitor is
    // instantiated for each of them, and `if constexpr` keeps the branch that does not fit the
    // type from being compiled.
    return std::visit(
        [&s](auto pointer) -> double {
            using T = std::decay_t<decltype(s.*pointer)>;
            if constexpr (std::is_arithmetic_v<T>) {
                return static_cast<double>(s.*pointer);
            } else {
                // The first byte is the most significant: 1 2 3 4 gives 1*16777216 + 2*65536 +
                // 3*256 + 4 = 16909060. Four bytes fit a double exactly, so different bytes always
                // give different numbers.
                double packed = 0;
                for (std::uint8_t byte : s.*pointer)
                    packed = packed * 256 + byte;
                return packed;
            }
        },
        member);
}

QString BytesOf(const SettingsMember& member, const BlockSettings& s) {
    // Yields null when the member is not a four-byte array; the value is then shown as one number.
    const auto* bytes = std::get_if<std::array<std::uint8_t, 4> BlockSettings::*>(&member);
    if (!bytes)
        return QString::number(NumberOf(member, s));
    QStringList parts;
    // `bytes` points at the variant's pointer to member, hence two stars: one reaches that
    // pointer, the other applies it to `s`.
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
            // Temperatures are stored as scaled or coded integers only as far as TempShown knows;
            // it takes them as signed 16-bit values, so the number is brought back to that type
            // first.
            return QString::number(TempShown(static_cast<std::int16_t>(whole))) +
                   QStringLiteral(" °C");
        case Shown::ThermNumber:
            return QString::number(ThermNumberShown(static_cast<std::uint8_t>(whole)));
        case Shown::Flags:
            // The prefix is added after toUpper, so its x stays small: 10 reads "0x0A" and 255
            // reads "0xFF".
            return QStringLiteral("0x") +
                   QString::number(whole, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        case Shown::OnOff:
            // Any value but zero counts as on.
            return whole != 0 ? QStringLiteral("вкл") : QStringLiteral("выкл");
        case Shown::Float:
            // Seven significant digits hide the tail a float gains when widened to double: 0.1f
            // reads "0.1". Two close floats may therefore share a text, which is why Compare looks
            // at the numbers too.
            return QString::number(value, 'g', 7);
        case Shown::Mode:
            // A mode number beyond the list is shown as the number itself, so 4 in the four-item
            // tank list reads "4" and nothing is read out of range.
            return whole >= 0 && whole < label.modes.size() ? label.modes[whole]
                                                            : QString::number(whole);
        case Shown::Bytes:
            return BytesOf(member, s);
    }
    return QString::number(value);
}

// Compares one bit of UnitState and adds a line only if it differs. With 0x30 in the record and
// 0x10 in the unit, bit 0x20 gives "вкл" against "выкл" and bit 0x10 gives nothing.
void CompareStopPermission(std::vector<Difference>& out, const char* label, std::uint8_t bit,
                           const BlockSettings& record, const BlockSettings& unit) {
    const bool inRecord = (record.UnitState & bit) != 0;
    const bool inUnit = (unit.UnitState & bit) != 0;
    if (inRecord == inUnit)
        return;
    auto text = [](bool on) { return on ? QStringLiteral("вкл") : QStringLiteral("выкл"); };
    out.push_back({QString::fromUtf8(label), text(inRecord), text(inUnit)});
}

}  // namespace

// The order of the result is that of ImageFields, followed by the two stop permissions. A row is
// passed over when it is not carried by the blocks, or when it applies to neither side; if it
// applies to just one of them, it is still compared. An empty result means that no compared value
// differs.
std::vector<Difference> Compare(const BlockSettings& record, const BlockSettings& unit) {
    std::vector<Difference> out;
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry != Carry::Blocks)
            continue;
        // What a write of `record` sends in this slot: nothing of a setpoint
        // whose mode the record does not hold.
        if (!Applies(row, record) && !Applies(row, unit))
            continue;
        const QString inRecord = ValueText(LabelOf(row.field), row.member, record);
        const QString inUnit = ValueText(LabelOf(row.field), row.member, unit);
        // A row counts as equal only if both number and text agree. Floats that differ past the
        // seventh digit are thus listed, though both sides may read the same.
        if (NumberOf(row.member, record) == NumberOf(row.member, unit) && inRecord == inUnit)
            continue;
        out.push_back({QString::fromUtf8(LabelOf(row.field).text), inRecord, inUnit});
    }
    // Only these two bits of UnitState are compared; a difference in its other bits is not listed.
    CompareStopPermission(out, "Разрешение останова по аварии", 0x10, record, unit);
    CompareStopPermission(out, "Разрешение останова при потере связи с компьютером", 0x20, record,
                          unit);
    return out;
}

// Does not check for an empty list: the heading and the question would still be returned, so the
// caller has to ask only when there are differences.
QString QuestionText(const std::vector<Difference>& differences, std::size_t limit) {
    QString text =
        QStringLiteral("Установки в контроллере отличаются от сохранённых в программе:\n");
    for (std::size_t i = 0; i < differences.size() && i < limit; ++i) {
        const Difference& d = differences[i];
        // The three texts go into one arg call, which replaces all places in a single pass.
        // Chained calls would search the inserted texts again, and labels such as "Бак: ШИМ(%)"
        // contain percent signs.
        text +=
            QStringLiteral("\n%1: сохранено %2, в контроллере %3").arg(d.label, d.record, d.unit);
    }
    // The rest is only counted: 12 differences with a limit of 10 give ten lines and "ещё 2".
    if (differences.size() > limit)
        text += QStringLiteral("\n… и ещё %1").arg(differences.size() - limit);
    text += QStringLiteral("\n\nЗаписать сохранённые установки в контроллер?");
    return text;
}

}  // namespace settings_differences

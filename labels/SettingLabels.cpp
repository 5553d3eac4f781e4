/*
 * Turns a setting's id into the text, display style and, for a mode, the value names that messages
 * use. One constant table holds a row per id; LabelOf takes the row straight from the id's number,
 * and the TextOf overloads translate its text. The table keeps untranslated literals and
 * translation happens at each call, so a result follows the translators installed at that moment.
 * Every lookup uses the context "setting_labels", which must match the one in the
 * QT_TRANSLATE_NOOP marks. A compile-time check ties the table's order to the enum, which is what
 * lets the lookup go without a search.
 */
#include "labels/SettingLabels.h"

#include <QCoreApplication>

#include <cstddef>
#include <iterator>

namespace setting_labels {
// A name's place in the list is the mode's number: TankMode 2 owns the TankPress members in the
// image table, and its name is the third here. Inserting a name in the middle would shift the
// names of all later modes.
QStringList TankModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен"),
            QCoreApplication::translate("setting_labels", "Мощн. (%ШИМ)"),
            QCoreApplication::translate("setting_labels", "Стаб. Дбака"),
            QCoreApplication::translate("setting_labels", "Стаб. Тбака")};
}

// Modes 0 and 1 are the two off states and have no setpoint; 2 to 5 line up with ValvePwmSet,
// ValveDephSet, ValveColSet and ValveDiffSet.
QStringList ValveModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен в 0"),
            QCoreApplication::translate("setting_labels", "Отключен в 1"),
            QCoreApplication::translate("setting_labels", "Заданный ШИМ"),
            QCoreApplication::translate("setting_labels", "Стаб. Тдефлегм"),
            QCoreApplication::translate("setting_labels", "Стаб. Тколонны"),
            QCoreApplication::translate("setting_labels", "Стаб. Ткол-Тдеф")};
}

// Shares its first two names with the tank's list but not the rest: values 2 and 3 go with
// ResAdcSet and ResTempSet, so one list cannot stand in for the other.
QStringList ReserveModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен"),
            QCoreApplication::translate("setting_labels", "Мощн. (%ШИМ)"),
            QCoreApplication::translate("setting_labels", "Стаб. Ацп3"),
            QCoreApplication::translate("setting_labels", "Стаб. Трез")};
}

namespace {

using F = SettingId;

// One row per setting, in SettingId order; a mode's row names the list of
// its values.
struct LabelRow {
    // Read only by the compile-time order check; LabelOf finds a row by its position and does not
    // look at this.
    SettingId id;
    // The source literal, which is also the key for the translation. It lasts as long as the
    // program, so a Label can keep the bare pointer.
    const char* text;
    Shown shown;
    // A function rather than a finished list, because the names have to be translated when asked
    // for, not when the constant table is built. The three Shown::Mode rows set it; the others
    // leave it null.
    QStringList (*modes)() = nullptr;
};

// QT_TRANSLATE_NOOP leaves the literal unchanged and only marks it for Qt's translation tools;
// short names such as "ТбМакс" are left unmarked. Texts need not be unique: both firmware version
// rows carry the same one, so a text cannot be used to find its id.
constexpr LabelRow kLabels[] = {
    {F::FwVersionMajor, QT_TRANSLATE_NOOP("setting_labels", "Версия прошивки"), Shown::Number},
    {F::FwVersionMinor, QT_TRANSLATE_NOOP("setting_labels", "Версия прошивки"), Shown::Number},
    {F::SignalFlags, QT_TRANSLATE_NOOP("setting_labels", "Сигнал"), Shown::Flags},
    {F::AlarmFlags, QT_TRANSLATE_NOOP("setting_labels", "Отключение"), Shown::Flags},
    {F::InvertFlags, QT_TRANSLATE_NOOP("setting_labels", "Инверсии превышения пределов"),
     Shown::Flags},
    {F::TankOutInvert, QT_TRANSLATE_NOOP("setting_labels", "Бак: Инверс. выхода"), Shown::OnOff},
    {F::ValveOutInvert, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Инверсия выхода"),
     Shown::OnOff},
    {F::ValvePulse, QT_TRANSLATE_NOOP("setting_labels", "Импульсный клапан"), Shown::OnOff},
    {F::ValvePwmPeriod, QT_TRANSLATE_NOOP("setting_labels", "Период ШИМ (тики 100 мс)"),
     Shown::Number},
    {F::ValvePulseLen, QT_TRANSLATE_NOOP("setting_labels", "Длит.импульса для имп. клап."),
     Shown::Number},
    {F::ResOutInvert, QT_TRANSLATE_NOOP("setting_labels", "Резерв: Инверс. выхода"), Shown::OnOff},
    {F::TankThermIndex, QT_TRANSLATE_NOOP("setting_labels", "Номер термометра бака"),
     Shown::ThermNumber},
    {F::DephThermIndex, QT_TRANSLATE_NOOP("setting_labels", "Номер термометра дефлегматора"),
     Shown::ThermNumber},
    {F::ColThermIndex, QT_TRANSLATE_NOOP("setting_labels", "Номер термометра колонны"),
     Shown::ThermNumber},
    {F::ResThermIndex, QT_TRANSLATE_NOOP("setting_labels", "Номер резервного термометра"),
     Shown::ThermNumber},
    {F::DisplayWindows, QT_TRANSLATE_NOOP("setting_labels", "Окна индикации"), Shown::Flags},
    {F::DisplayContrast, QT_TRANSLATE_NOOP("setting_labels", "Контраст (%)"), Shown::Number},
    {F::DisplayBacklight, QT_TRANSLATE_NOOP("setting_labels", "Подсветка (%)"), Shown::Number},
    {F::UserWindowParams, QT_TRANSLATE_NOOP("setting_labels", "Окно пользователя"), Shown::Bytes},
    {F::TankTempMax, "ТбМакс", Shown::Temperature},
    {F::DephTempMax, "ТдМакс", Shown::Temperature},
    {F::ColTempMax, "ТкМакс", Shown::Temperature},
    {F::ResTempMax, "ТрМакс", Shown::Temperature},
    {F::PressAdcOffset, QT_TRANSLATE_NOOP("setting_labels", "Бак: Смещение АЦП"), Shown::Number},
    {F::ResAdcOffset, QT_TRANSLATE_NOOP("setting_labels", "Резерв: Смещение АЦП"), Shown::Number},
    {F::PressAdcScale, QT_TRANSLATE_NOOP("setting_labels", "Бак: Множитель АЦП"), Shown::Float},
    {F::ResAdcScale, QT_TRANSLATE_NOOP("setting_labels", "Резерв: Множитель АЦП"), Shown::Float},
    {F::TankMode, QT_TRANSLATE_NOOP("setting_labels", "Режим бака"), Shown::Mode, TankModeItems},
    {F::TankPwmSet, QT_TRANSLATE_NOOP("setting_labels", "Бак: ШИМ(%)"), Shown::Number},
    {F::TankPressSet, "Дбака", Shown::Number},
    {F::TankPressKp, QT_TRANSLATE_NOOP("setting_labels", "Давл.Кпроп"), Shown::Float},
    {F::TankPressKi, QT_TRANSLATE_NOOP("setting_labels", "Давл.Кинт"), Shown::Float},
    {F::TankPressKd, QT_TRANSLATE_NOOP("setting_labels", "Давл.Кдиф"), Shown::Float},
    {F::TankTempSet, "Тбака", Shown::Temperature},
    {F::TankTempKp, QT_TRANSLATE_NOOP("setting_labels", "Темп.Кпроп"), Shown::Float},
    {F::TankTempKi, QT_TRANSLATE_NOOP("setting_labels", "Темп.Кинт"), Shown::Float},
    {F::TankTempKd, QT_TRANSLATE_NOOP("setting_labels", "Темп.Кдиф"), Shown::Float},
    {F::ResMode, QT_TRANSLATE_NOOP("setting_labels", "Резерв: Режим работы"), Shown::Mode,
     ReserveModeItems},
    {F::ResPwmSet, QT_TRANSLATE_NOOP("setting_labels", "Резерв: ШИМ(%)"), Shown::Number},
    {F::ResAdcSet, QT_TRANSLATE_NOOP("setting_labels", "Стаб. АЦП3"), Shown::Number},
    {F::ResTempSet, QT_TRANSLATE_NOOP("setting_labels", "Стаб. Трез"), Shown::Temperature},
    {F::ResKp, QT_TRANSLATE_NOOP("setting_labels", "Резерв: К проп"), Shown::Float},
    {F::ResKi, QT_TRANSLATE_NOOP("setting_labels", "Резерв: К инт"), Shown::Float},
    {F::ResKd, QT_TRANSLATE_NOOP("setting_labels", "Резерв: К диф"), Shown::Float},
    {F::ValveMode, QT_TRANSLATE_NOOP("setting_labels", "Режим клапана"), Shown::Mode,
     ValveModeItems},
    {F::ValvePwmSet, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Заданный ШИМ"), Shown::Number},
    {F::ValveDephSet, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Тдефлегм"),
     Shown::Temperature},
    {F::ValveColSet, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Тколонны"),
     Shown::Temperature},
    {F::ValveDiffSet, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Ткол-Тдеф"),
     Shown::Temperature},
    {F::ValveKp, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кпроп"), Shown::Float},
    {F::ValveKi, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кинт"), Shown::Float},
    {F::ValveKd, QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кдифф"), Shown::Float},
    {F::TankPressMax, "ДбМакс", Shown::Number},
    {F::ResAdcMax, "А4Макс", Shown::Number},
    {F::AdcSignalFlags, QT_TRANSLATE_NOOP("setting_labels", "Сигнал (АЦП)"), Shown::Flags},
    {F::AdcAlarmFlags, QT_TRANSLATE_NOOP("setting_labels", "Отключение (АЦП)"), Shown::Flags},
    {F::AdcInvertFlags, QT_TRANSLATE_NOOP("setting_labels", "Инверсии превышения (АЦП)"),
     Shown::Flags},
    {F::LinkLossTimeout,
     QT_TRANSLATE_NOOP("setting_labels", "Максим. время отсутствия связи (сек)"), Shown::Number},
};

// Compares each row's id with its position. If the SignalFlags row were dropped, AlarmFlags,
// number 3, would sit at position 2 and the check would fail there.
constexpr bool InIdOrder() {
    std::size_t i = 0;
    for (const LabelRow& row : kLabels) {
        if (static_cast<std::size_t>(row.id) != i++)
            return false;
    }
    // Rows missing from the end disturb no position, so the total has to be compared too.
    return i == kSettingIdCount;
}
// Stops the build when the enum changes without the table; otherwise LabelOf would quietly give a
// neighbour's label.
static_assert(InIdOrder());

}  // namespace

Label LabelOf(SettingId id) {
    const std::size_t index = static_cast<std::size_t>(id);
    // A number outside the enum, cast to SettingId, would index past the table; it gets "?" and no
    // mode names instead.
    if (index >= std::size(kLabels))
        return {"?", Shown::Number};
    const LabelRow& row = kLabels[index];
    // The list is built anew on each call, and only for a mode; other settings get an empty one,
    // so check its size before indexing it by a value.
    return {row.text, row.shown, row.modes ? row.modes() : QStringList{}};
}

// Qt returns the source text when it finds no translation, so an untranslated name still shows as
// written in the table.
QString TextOf(const Label& label) {
    return QCoreApplication::translate("setting_labels", label.text);
}

// Builds the whole Label, mode names included, and uses just its text. A caller that also needs
// the display style can call LabelOf once and pass the result to the other overload.
QString TextOf(SettingId field) {
    return TextOf(LabelOf(field));
}

}  // namespace setting_labels

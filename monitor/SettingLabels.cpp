/*
 * Gives each setting a Russian label and a kind that says how its value is to be shown. LabelOf is
 * a plain lookup without state: the caller passes a SettingField and gets back a Label with the
 * text, the Shown kind and, for the three operating modes, a list of mode names. Those lists are
 * taken from the tank, reserve and valve page logic classes, so this file holds no mode names of
 * its own. Nothing here reads or formats a value.
 */
#include "monitor/SettingLabels.h"

#include "monitor/ReservePageLogic.h"
#include "monitor/TankPageLogic.h"
#include "monitor/ValvePageLogic.h"

namespace setting_labels {
namespace {

using F = SettingField;

}  // namespace

// The kind has to fit the way the field is stored as well as its meaning, since the text says
// nothing to the code that formats the value. A new SettingField needs a case here, or it ends up
// with the "?" label at the bottom.
Label LabelOf(SettingField field) {
    switch (field) {
        // Both halves of the version carry the same text, so a label's text does not identify its
        // field and cannot serve as a key.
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
            // The unit stands in the text because the number is shown in ticks: 25 means 2.5
            // seconds.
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
            // The only field with the Bytes kind: it is a group of bytes, not one quantity.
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
            // The ADC multipliers are fractional and so take Float, while the ADC offsets above
            // are Number.
            return {"Бак: Множитель АЦП", Shown::Float};
        case F::ResAdcScale:
            return {"Резерв: Множитель АЦП", Shown::Float};
        case F::TankMode:
            // The names come from the page logic, so a mode renamed there is renamed here too,
            // with no second list to keep in step.
            return {"Режим бака", Shown::Mode, CTankPageLogic::ModeItems()};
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
            return {"Резерв: Режим работы", Shown::Mode, CReservePageLogic::ModeItems()};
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
            return {"Режим клапана", Shown::Mode, CValvePageLogic::ModeItems()};
        case F::ValvePwmSet:
            return {"Клапан: Заданный ШИМ", Shown::Number};
        case F::ValveDephSet:
            return {"Клапан: Стаб. Тдефлегм", Shown::Temperature};
        case F::ValveColSet:
            return {"Клапан: Стаб. Тколонны", Shown::Temperature};
        case F::ValveDiffSet:
            // A difference of two temperatures, given the same kind as the temperatures
            // themselves.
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
    // Reached only by a value that no case names. The switch has no default, which lets a compiler
    // that checks enum switches point out a forgotten field; the return gives such a value a
    // defined result.
    return {"?", Shown::Number};
}

}  // namespace setting_labels

#include "labels/SettingLabels.h"

#include <QCoreApplication>

namespace setting_labels {
namespace {

using F = SettingId;

}  // namespace

QStringList TankModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен"),
            QCoreApplication::translate("setting_labels", "Мощн. (%ШИМ)"),
            QCoreApplication::translate("setting_labels", "Стаб. Дбака"),
            QCoreApplication::translate("setting_labels", "Стаб. Тбака")};
}

QStringList ValveModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен в 0"),
            QCoreApplication::translate("setting_labels", "Отключен в 1"),
            QCoreApplication::translate("setting_labels", "Заданный ШИМ"),
            QCoreApplication::translate("setting_labels", "Стаб. Тдефлегм"),
            QCoreApplication::translate("setting_labels", "Стаб. Тколонны"),
            QCoreApplication::translate("setting_labels", "Стаб. Ткол-Тдеф")};
}

QStringList ReserveModeItems() {
    return {QCoreApplication::translate("setting_labels", "Отключен"),
            QCoreApplication::translate("setting_labels", "Мощн. (%ШИМ)"),
            QCoreApplication::translate("setting_labels", "Стаб. Ацп3"),
            QCoreApplication::translate("setting_labels", "Стаб. Трез")};
}

Label LabelOf(SettingId field) {
    switch (field) {
        case F::FwVersionMajor:
            return {QT_TRANSLATE_NOOP("setting_labels", "Версия прошивки"), Shown::Number};
        case F::FwVersionMinor:
            return {QT_TRANSLATE_NOOP("setting_labels", "Версия прошивки"), Shown::Number};
        case F::SignalFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Сигнал"), Shown::Flags};
        case F::AlarmFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Отключение"), Shown::Flags};
        case F::InvertFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Инверсии превышения пределов"),
                    Shown::Flags};
        case F::TankOutInvert:
            return {QT_TRANSLATE_NOOP("setting_labels", "Бак: Инверс. выхода"), Shown::OnOff};
        case F::ValveOutInvert:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Инверсия выхода"), Shown::OnOff};
        case F::ValvePulse:
            return {QT_TRANSLATE_NOOP("setting_labels", "Импульсный клапан"), Shown::OnOff};
        case F::ValvePwmPeriod:
            return {QT_TRANSLATE_NOOP("setting_labels", "Период ШИМ (тики 100 мс)"), Shown::Number};
        case F::ValvePulseLen:
            return {QT_TRANSLATE_NOOP("setting_labels", "Длит.импульса для имп. клап."),
                    Shown::Number};
        case F::ResOutInvert:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: Инверс. выхода"), Shown::OnOff};
        case F::TankThermIndex:
            return {QT_TRANSLATE_NOOP("setting_labels", "Номер термометра бака"),
                    Shown::ThermNumber};
        case F::DephThermIndex:
            return {QT_TRANSLATE_NOOP("setting_labels", "Номер термометра дефлегматора"),
                    Shown::ThermNumber};
        case F::ColThermIndex:
            return {QT_TRANSLATE_NOOP("setting_labels", "Номер термометра колонны"),
                    Shown::ThermNumber};
        case F::ResThermIndex:
            return {QT_TRANSLATE_NOOP("setting_labels", "Номер резервного термометра"),
                    Shown::ThermNumber};
        case F::DisplayWindows:
            return {QT_TRANSLATE_NOOP("setting_labels", "Окна индикации"), Shown::Flags};
        case F::DisplayContrast:
            return {QT_TRANSLATE_NOOP("setting_labels", "Контраст (%)"), Shown::Number};
        case F::DisplayBacklight:
            return {QT_TRANSLATE_NOOP("setting_labels", "Подсветка (%)"), Shown::Number};
        case F::UserWindowParams:
            return {QT_TRANSLATE_NOOP("setting_labels", "Окно пользователя"), Shown::Bytes};
        case F::TankTempMax:
            return {"ТбМакс", Shown::Temperature};
        case F::DephTempMax:
            return {"ТдМакс", Shown::Temperature};
        case F::ColTempMax:
            return {"ТкМакс", Shown::Temperature};
        case F::ResTempMax:
            return {"ТрМакс", Shown::Temperature};
        case F::PressAdcOffset:
            return {QT_TRANSLATE_NOOP("setting_labels", "Бак: Смещение АЦП"), Shown::Number};
        case F::ResAdcOffset:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: Смещение АЦП"), Shown::Number};
        case F::PressAdcScale:
            return {QT_TRANSLATE_NOOP("setting_labels", "Бак: Множитель АЦП"), Shown::Float};
        case F::ResAdcScale:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: Множитель АЦП"), Shown::Float};
        case F::TankMode:
            return {QT_TRANSLATE_NOOP("setting_labels", "Режим бака"), Shown::Mode,
                    TankModeItems()};
        case F::TankPwmSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Бак: ШИМ(%)"), Shown::Number};
        case F::TankPressSet:
            return {"Дбака", Shown::Number};
        case F::TankPressKp:
            return {QT_TRANSLATE_NOOP("setting_labels", "Давл.Кпроп"), Shown::Float};
        case F::TankPressKi:
            return {QT_TRANSLATE_NOOP("setting_labels", "Давл.Кинт"), Shown::Float};
        case F::TankPressKd:
            return {QT_TRANSLATE_NOOP("setting_labels", "Давл.Кдиф"), Shown::Float};
        case F::TankTempSet:
            return {"Тбака", Shown::Temperature};
        case F::TankTempKp:
            return {QT_TRANSLATE_NOOP("setting_labels", "Темп.Кпроп"), Shown::Float};
        case F::TankTempKi:
            return {QT_TRANSLATE_NOOP("setting_labels", "Темп.Кинт"), Shown::Float};
        case F::TankTempKd:
            return {QT_TRANSLATE_NOOP("setting_labels", "Темп.Кдиф"), Shown::Float};
        case F::ResMode:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: Режим работы"), Shown::Mode,
                    ReserveModeItems()};
        case F::ResPwmSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: ШИМ(%)"), Shown::Number};
        case F::ResAdcSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Стаб. АЦП3"), Shown::Number};
        case F::ResTempSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Стаб. Трез"), Shown::Temperature};
        case F::ResKp:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: К проп"), Shown::Float};
        case F::ResKi:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: К инт"), Shown::Float};
        case F::ResKd:
            return {QT_TRANSLATE_NOOP("setting_labels", "Резерв: К диф"), Shown::Float};
        case F::ValveMode:
            return {QT_TRANSLATE_NOOP("setting_labels", "Режим клапана"), Shown::Mode,
                    ValveModeItems()};
        case F::ValvePwmSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Заданный ШИМ"), Shown::Number};
        case F::ValveDephSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Тдефлегм"),
                    Shown::Temperature};
        case F::ValveColSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Тколонны"),
                    Shown::Temperature};
        case F::ValveDiffSet:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Стаб. Ткол-Тдеф"),
                    Shown::Temperature};
        case F::ValveKp:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кпроп"), Shown::Float};
        case F::ValveKi:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кинт"), Shown::Float};
        case F::ValveKd:
            return {QT_TRANSLATE_NOOP("setting_labels", "Клапан: Кдифф"), Shown::Float};
        case F::TankPressMax:
            return {"ДбМакс", Shown::Number};
        case F::ResAdcMax:
            return {"А4Макс", Shown::Number};
        case F::AdcSignalFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Сигнал (АЦП)"), Shown::Flags};
        case F::AdcAlarmFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Отключение (АЦП)"), Shown::Flags};
        case F::AdcInvertFlags:
            return {QT_TRANSLATE_NOOP("setting_labels", "Инверсии превышения (АЦП)"), Shown::Flags};
        case F::LinkLossTimeout:
            return {QT_TRANSLATE_NOOP("setting_labels", "Максим. время отсутствия связи (сек)"),
                    Shown::Number};
    }
    return {"?", Shown::Number};
}

QString TextOf(const Label& label) {
    return QCoreApplication::translate("setting_labels", label.text);
}

QString TextOf(SettingId field) {
    return TextOf(LabelOf(field));
}

}  // namespace setting_labels

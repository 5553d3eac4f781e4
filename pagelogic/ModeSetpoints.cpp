/*
 * Finds, for a regulator and a mode number, which settings member holds the set-point and how it
 * is converted, then shows, tests or stores it accordingly. The mode number is the index into the
 * regulator's table, and the functions that need a mode's details get them through Find, which
 * gives null for an unknown mode. Refusal only tests a text and EnterText stores without testing,
 * so Refusal comes first. Pressure set-points also depend on the ADC offset and scale in the same
 * settings.
 */
#include "pagelogic/ModeSetpoints.h"

#include "model/Conversions.h"
#include "pagelogic/FieldExchange.h"
#include "pagelogic/FormNumbers.h"

#include <QCoreApplication>

#include <cstdint>

namespace {

using mode_setpoints::Regulator;

const QString kNone = QStringLiteral("--");

// Where a mode's set-point lives and how it is written.
enum class Setpoint { None, Pwm, Pressure, Temperature };

// `kind` tells which pointer may be followed: `pwm` for Pwm, `word` for Pressure and Temperature,
// neither for None. A row whose kind and pointer disagree would make the functions below follow a
// null member pointer.
struct ModeSpec {
    const char* item;
    const char* name;
    Setpoint kind;
    std::uint8_t BlockSettings::*pwm = nullptr;
    std::int16_t BlockSettings::*word = nullptr;
};

using S = BlockSettings;

// A row's position is the number kept in TankMode, so reordering the rows would change the meaning
// of stored settings.
const ModeSpec kTankModes[] = {
    {QT_TRANSLATE_NOOP("mode_setpoints", "Откл."), "--", Setpoint::None},
    {QT_TRANSLATE_NOOP("mode_setpoints", "ШИМ(%)"), "ШИМ", Setpoint::Pwm, &S::TankPwmSet},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Стаб.Давл."), "Дбака", Setpoint::Pressure, nullptr,
     &S::TankPressSet},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Стаб.Тбак"), "Тбака", Setpoint::Temperature, nullptr,
     &S::TankTempSet},
};

// Two off modes come first here, so the numbers differ from the tank's: PWM is mode 2 for the
// valve but mode 1 for the tank.
const ModeSpec kValveModes[] = {
    {QT_TRANSLATE_NOOP("mode_setpoints", "Откл. в 0"), "--", Setpoint::None},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Откл. в 1"), "--", Setpoint::None},
    {QT_TRANSLATE_NOOP("mode_setpoints", "ШИМ(%)"), "ШИМ", Setpoint::Pwm, &S::ValvePwmSet},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Стаб. Тд"), "Тдеф", Setpoint::Temperature, nullptr,
     &S::ValveDephSet},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Стаб. Тк"), "Ткол", Setpoint::Temperature, nullptr,
     &S::ValveColSet},
    {QT_TRANSLATE_NOOP("mode_setpoints", "Стаб. Тк-Тд"), "Ткол-Тдеф", Setpoint::Temperature,
     nullptr, &S::ValveDiffSet},
};

// Mode 4 is past the tank's four rows and gives null, while for the valve it is the fifth row.
// Negative numbers are turned away first because they would pass the upper-bound tests.
const ModeSpec* Find(Regulator regulator, int mode) {
    if (mode < 0)
        return nullptr;
    if (regulator == Regulator::Tank) {
        return mode < static_cast<int>(std::size(kTankModes)) ? &kTankModes[mode] : nullptr;
    }
    return mode < static_cast<int>(std::size(kValveModes)) ? &kValveModes[mode] : nullptr;
}

}  // namespace

namespace mode_setpoints {

int ModeCount(Regulator regulator) {
    return regulator == Regulator::Tank ? static_cast<int>(std::size(kTankModes))
                                        : static_cast<int>(std::size(kValveModes));
}

QStringList Items(Regulator regulator) {
    QStringList items;
    // ModeCount measures the same table that Find indexes, so Find cannot return null in this
    // loop.
    for (int m = 0; m < ModeCount(regulator); ++m)
        items << QCoreApplication::translate("mode_setpoints", Find(regulator, m)->item);
    return items;
}

int StoredMode(const BlockSettings& settings, Regulator regulator) {
    return regulator == Regulator::Tank ? settings.TankMode : settings.ValveMode;
}

void StoreMode(BlockSettings& settings, Regulator regulator, int mode) {
    // The number is narrowed without a range test, so it should be an index below ModeCount.
    // Assigning through the conditional below works because both members have the same type.
    const auto byte = static_cast<std::uint8_t>(mode);
    (regulator == Regulator::Tank ? settings.TankMode : settings.ValveMode) = byte;
}

std::optional<QString> NameLabel(Regulator regulator, int mode) {
    const ModeSpec* spec = Find(regulator, mode);
    if (!spec)
        return std::nullopt;
    // The name is returned as it stands in the table; only the list items go through translation.
    return QString::fromUtf8(spec->name);
}

QString ShownText(const BlockSettings& settings, Regulator regulator, int mode) {
    const ModeSpec* spec = Find(regulator, mode);
    if (!spec)
        return kNone;
    switch (spec->kind) {
        case Setpoint::None:
            return kNone;
        case Setpoint::Pwm:
            return form_numbers::FormatInteger(settings.*spec->pwm);
        case Setpoint::Pressure:
            // The stored word is a raw count, so the text shown changes with the pressure offset
            // and scale even when the set-point does not.
            return form_numbers::FormatFixed(
                AdcShown(settings.*spec->word, settings.PressAdcOffset, settings.PressAdcScale));
        case Setpoint::Temperature:
            return form_numbers::FormatFixed(TempShown(settings.*spec->word));
    }
    return kNone;
}

std::optional<QString> Refusal(const BlockSettings& settings, Regulator regulator, int mode,
                               const QString& text) {
    const ModeSpec* spec = Find(regulator, mode);
    // An unknown mode is not refused, which matches EnterText: it stores nothing for such a mode.
    if (!spec)
        return std::nullopt;
    QString message;
    switch (spec->kind) {
        case Setpoint::None:
            break;
        case Setpoint::Pwm:
            message = field_exchange::IntegerIn(text, setting_ranges::kPercent).message;
            break;
        case Setpoint::Pressure:
            message =
                field_exchange::AdcCount(text, settings.PressAdcOffset, settings.PressAdcScale)
                    .message;
            break;
        case Setpoint::Temperature:
            message = field_exchange::TemperatureCount(text).message;
            break;
    }
    // An empty message means acceptance. A mode without a set-point runs no check and so accepts
    // whatever text the field holds, the "--" from ShownText included.
    if (message.isEmpty())
        return std::nullopt;
    return message;
}

void EnterText(BlockSettings& settings, Regulator regulator, int mode, const QString& text) {
    const ModeSpec* spec = Find(regulator, mode);
    if (!spec)
        return;
    switch (spec->kind) {
        case Setpoint::None:
            break;
        case Setpoint::Pwm:
            // The cast keeps only the low byte, so 300 would be stored as 44; the percent check in
            // Refusal has to come before this.
            settings.*spec->pwm = static_cast<std::uint8_t>(form_numbers::LeadingInteger(text));
            break;
        case Setpoint::Pressure:
            // The count is computed with the offset and scale in force now, the same pair Refusal
            // uses, so they must not change between the two calls.
            settings.*spec->word = AdcEntered(form_numbers::LeadingReal(text),
                                              settings.PressAdcOffset, settings.PressAdcScale);
            break;
        case Setpoint::Temperature:
            settings.*spec->word = TempEntered(form_numbers::LeadingReal(text));
            break;
    }
}

}  // namespace mode_setpoints

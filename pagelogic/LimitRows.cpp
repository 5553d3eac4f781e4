/*
 * Maps each row of the limits group to the settings members it edits through a constant table of
 * member pointers, so that one set of functions serves all the rows. A row's scale picks the
 * conversion between the stored 16-bit count and the number shown. The two ADC scales also take
 * their offset and scale from the same settings object, so these must be in place before a limit
 * is shown, tested or entered. Refusal only tests a value and Enter stores without testing, so a
 * caller asks Refusal first.
 */
#include "pagelogic/LimitRows.h"

#include "model/Conversions.h"
#include "pagelogic/FieldExchange.h"

#include <QtGlobal>

namespace {

using S = BlockSettings;
using Scale = LimitRowSpec::Scale;

// The rows follow the form, not the bits: the first row owns 0x02 and the third 0x01. For the
// temperature rows the mask is 1 << lampIndex, but the last two use bits 0 and 1 of the ADC bytes
// with lamps 4 and 5, so neither number can be derived from the other.
constexpr std::array<LimitRowSpec, limit_rows::kRowCount> kRows{{
    {QT_TRANSLATE_NOOP("LimitRow", "ТдМакс"), &S::DephTempMax, Scale::Temperature, &S::SignalFlags,
     &S::AlarmFlags, 0x02, 1},
    {QT_TRANSLATE_NOOP("LimitRow", "ТкМакс"), &S::ColTempMax, Scale::Temperature, &S::SignalFlags,
     &S::AlarmFlags, 0x04, 2},
    {QT_TRANSLATE_NOOP("LimitRow", "ТбМакс"), &S::TankTempMax, Scale::Temperature, &S::SignalFlags,
     &S::AlarmFlags, 0x01, 0},
    {QT_TRANSLATE_NOOP("LimitRow", "ТрМакс"), &S::ResTempMax, Scale::Temperature, &S::SignalFlags,
     &S::AlarmFlags, 0x08, 3},
    {QT_TRANSLATE_NOOP("LimitRow", "ДбМакс"), &S::TankPressMax, Scale::TankPressure,
     &S::AdcSignalFlags, &S::AdcAlarmFlags, 0x01, 4},
    {QT_TRANSLATE_NOOP("LimitRow", "А4Макс"), &S::ResAdcMax, Scale::ReserveAdc, &S::AdcSignalFlags,
     &S::AdcAlarmFlags, 0x02, 5},
}};

void SetBit(std::uint8_t& flags, std::uint8_t mask, bool on) {
    // The arithmetic runs in int, so the result is cast back to a byte. Clearing mask 0x02 in 0x07
    // leaves 0x05, and the other rows' bits stay.
    flags = static_cast<std::uint8_t>(on ? (flags | mask) : (flags & ~mask));
}

}  // namespace

namespace limit_rows {

const std::array<LimitRowSpec, kRowCount>& Rows() {
    return kRows;
}

double Shown(const BlockSettings& settings, const LimitRowSpec& row) {
    const std::int16_t count = settings.*row.field;
    switch (row.scale) {
        case Scale::Temperature:
            return TempShown(count);
        case Scale::TankPressure:
            return AdcShown(count, settings.PressAdcOffset, settings.PressAdcScale);
        case Scale::ReserveAdc:
            return AdcShown(count, settings.ResAdcOffset, settings.ResAdcScale);
    }
    return 0.0;
}

std::optional<QString> Refusal(const BlockSettings& settings, const LimitRowSpec& row,
                               double value) {
    // Seventeen significant digits tell any two doubles apart, so the text check judges the value
    // itself and not a rounded neighbour.
    const QString text = QString::number(value, 'g', 17);
    field_exchange::Checked<std::int16_t> count;
    switch (row.scale) {
        case Scale::Temperature:
            count = field_exchange::TemperatureCount(text);
            break;
        case Scale::TankPressure:
            count = field_exchange::AdcCount(text, settings.PressAdcOffset, settings.PressAdcScale);
            break;
        case Scale::ReserveAdc:
            count = field_exchange::AdcCount(text, settings.ResAdcOffset, settings.ResAdcScale);
            break;
    }
    if (count.Ok())
        return std::nullopt;
    return count.message;
}

void Enter(BlockSettings& settings, const LimitRowSpec& row, double value) {
    std::int16_t& field = settings.*row.field;
    switch (row.scale) {
        case Scale::Temperature:
            field = TempEntered(value);
            break;
        case Scale::TankPressure:
            field = AdcEntered(value, settings.PressAdcOffset, settings.PressAdcScale);
            break;
        case Scale::ReserveAdc:
            field = AdcEntered(value, settings.ResAdcOffset, settings.ResAdcScale);
            break;
    }
}

bool SignalChecked(const BlockSettings& settings, const LimitRowSpec& row) {
    return (settings.*row.signalFlags & row.mask) != 0;
}

bool AlarmChecked(const BlockSettings& settings, const LimitRowSpec& row) {
    return (settings.*row.alarmFlags & row.mask) != 0;
}

void SetSignal(BlockSettings& settings, const LimitRowSpec& row, bool checked) {
    SetBit(settings.*row.signalFlags, row.mask, checked);
}

void SetAlarm(BlockSettings& settings, const LimitRowSpec& row, bool checked) {
    SetBit(settings.*row.alarmFlags, row.mask, checked);
}

}  // namespace limit_rows

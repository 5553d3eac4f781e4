#pragma once

#include "model/BlockSettings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The six rows of the form's limits group: which settings field each edits,
// how it is shown, and which flag bits its two reaction boxes own.
struct LimitRowSpec {
    enum class Scale { Temperature, TankPressure, ReserveAdc };

    const char* name;  // UTF-8
    std::int16_t BlockSettings::*field;
    Scale scale;
    std::uint8_t BlockSettings::*signalFlags;
    std::uint8_t BlockSettings::*alarmFlags;
    std::uint8_t mask;  // the row's bit in both flag bytes
    int lampIndex;      // the live status lamp beside the row
};

namespace limit_rows {

inline constexpr int kRowCount = 6;

// In the form's order: ТдМакс, ТкМакс, ТбМакс, ТрМакс, ДбМакс, А4Макс.
const std::array<LimitRowSpec, kRowCount>& Rows();

// The field as the row's edit shows it.
double Shown(const BlockSettings& settings, const LimitRowSpec& row);
// The message refusing `value` for the row when its count does not fit the
// field; nothing when it fits.
std::optional<QString> Refusal(const BlockSettings& settings, const LimitRowSpec& row,
                               double value);
// Stores an entered value in the row's field.
void Enter(BlockSettings& settings, const LimitRowSpec& row, double value);

bool SignalChecked(const BlockSettings& settings, const LimitRowSpec& row);
bool AlarmChecked(const BlockSettings& settings, const LimitRowSpec& row);
void SetSignal(BlockSettings& settings, const LimitRowSpec& row, bool checked);
void SetAlarm(BlockSettings& settings, const LimitRowSpec& row, bool checked);

}  // namespace limit_rows

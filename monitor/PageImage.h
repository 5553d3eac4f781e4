#pragma once

#include "link/BlockLink.h"
#include "model/BlockSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>

// The settings that a controller page lays over the unit's read image before
// writing all blocks, and takes from it after a read: one field per
// BlockSettings member that travels in the read image, named like the member.
// A mode lives in two places (block 0 and its regulator's block): laying it
// writes both; taking it reads the regulator's block, which the unit's write
// image follows too. A set-point slot holds whichever set-point field is laid
// (a PWM set-point with a zero high byte).
namespace page_image {

enum class Field {
    FwVersionMajor,
    FwVersionMinor,
    SignalFlags,
    AlarmFlags,
    InvertFlags,
    TankMode,
    TankOutInvert,
    ValveMode,
    ValveOutInvert,
    ValvePulse,
    ValvePwmPeriod,
    ValvePulseLen,
    ResMode,
    ResOutInvert,
    TankThermIndex,
    DephThermIndex,
    ColThermIndex,
    ResThermIndex,
    DisplayWindows,
    DisplayContrast,
    DisplayBacklight,
    UserWindowParams,
    TankTempMax,
    DephTempMax,
    ColTempMax,
    ResTempMax,
    PressAdcOffset,
    ResAdcOffset,
    PressAdcScale,
    ResAdcScale,
    TankPwmSet,
    TankPressSet,
    TankTempSet,
    TankPressKp,
    TankPressKi,
    TankPressKd,
    TankTempKp,
    TankTempKi,
    TankTempKd,
    ResPwmSet,
    ResAdcSet,
    ResTempSet,
    ResKp,
    ResKi,
    ResKd,
    ValvePwmSet,
    ValveDephSet,
    ValveColSet,
    ValveDiffSet,
    ValveKp,
    ValveKi,
    ValveKd,
    TankPressMax,
    ResAdcMax,
    AdcSignalFlags,
    AdcAlarmFlags,
    AdcInvertFlags,
    LinkLossTimeout,
};

// Writes only the bytes of `fields` into `image`, from `settings`.
void LayOver(CBlockLink::ReadImage& image, const BlockSettings& settings,
             std::span<const Field> fields);
// Sets only `fields` of `settings` from `image`.
void TakeFrom(const CBlockLink::ReadImage& image, BlockSettings& settings,
              std::span<const Field> fields);

// Puts the data of one read block where a read of all blocks would put it;
// false (and no change) for a block the image does not hold or a wrong length.
bool PutBlock(CBlockLink::ReadImage& image, std::uint8_t code, std::span<const std::uint8_t> data);

}  // namespace page_image

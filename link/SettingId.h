#pragma once

#include <cstddef>
#include <cstdint>

// The BlockSettings members that travel in the read image, each named like
// its member, in read image order.
enum class SettingId : std::uint8_t {
    // Block 0.
    FwVersionMajor,
    FwVersionMinor,
    SignalFlags,
    AlarmFlags,
    InvertFlags,
    TankOutInvert,
    ValveOutInvert,
    ValvePulse,
    ValvePwmPeriod,
    ValvePulseLen,
    ResOutInvert,
    // Block 1.
    TankThermIndex,
    DephThermIndex,
    ColThermIndex,
    ResThermIndex,
    DisplayWindows,
    DisplayContrast,
    DisplayBacklight,
    UserWindowParams,
    // Block 2.
    TankTempMax,
    DephTempMax,
    ColTempMax,
    ResTempMax,
    // Block 3.
    PressAdcOffset,
    ResAdcOffset,
    PressAdcScale,
    ResAdcScale,
    // Block 4, the tank regulator.
    TankMode,
    TankPwmSet,
    TankPressSet,
    TankPressKp,
    TankPressKi,
    TankPressKd,
    TankTempSet,
    TankTempKp,
    TankTempKi,
    TankTempKd,
    // Block 5, the reserve channel regulator.
    ResMode,
    ResPwmSet,
    ResAdcSet,
    ResTempSet,
    ResKp,
    ResKi,
    ResKd,
    // Block 6, the valve regulator.
    ValveMode,
    ValvePwmSet,
    ValveDephSet,
    ValveColSet,
    ValveDiffSet,
    ValveKp,
    ValveKi,
    ValveKd,
    // Block 10.
    TankPressMax,
    ResAdcMax,
    AdcSignalFlags,
    AdcAlarmFlags,
    AdcInvertFlags,
    LinkLossTimeout,
};

inline constexpr std::size_t kSettingIdCount =
    static_cast<std::size_t>(SettingId::LinkLossTimeout) + 1;

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The program's copy of the unit's settings. Fields keep the record order of
// the stored form; StoreBlockSettings/LoadBlockSettings move them to and from
// that 122-byte form field by field.
struct BlockSettings {
    std::uint8_t FwVersionMajor = 0;
    std::uint8_t FwVersionMinor = 0;
    std::int16_t TankTempMax = 500;
    std::int16_t ColTempMax = 500;
    std::int16_t DephTempMax = 500;
    std::int16_t ResTempMax = 500;
    std::int16_t TankPressMax = 500;
    std::int16_t ResAdcMax = 510;
    // Seconds; the unit, a stored record or the limits page replace it.
    std::uint8_t LinkLossTimeout = 10;
    std::uint8_t InvertFlags = 0;
    std::uint8_t SignalFlags = 0;
    std::uint8_t AlarmFlags = 0;
    std::uint8_t AdcInvertFlags = 0;
    std::uint8_t AdcSignalFlags = 0;
    std::uint8_t AdcAlarmFlags = 0;
    std::uint8_t UnitState = 0;
    // Only bits 4 and 5 are used; the stored form keeps the low byte.
    std::uint32_t StopEnable = 0;
    std::uint8_t ValveMode = 0;
    std::uint8_t ValveOutInvert = 0;
    std::uint8_t ValvePulse = 0;
    std::uint8_t DephThermIndex = 1;
    std::uint8_t ColThermIndex = 2;
    std::uint8_t ValvePwmSet = 30;
    std::int16_t ValveDephSet = 300;
    std::int16_t ValveColSet = 350;
    std::int16_t ValveDiffSet = 50;
    float ValveKp = 10.0f;
    float ValveKi = 0.5f;
    float ValveKd = 1.0f;
    std::uint16_t ValvePwmPeriod = 100;
    std::uint8_t ValvePulseLen = 100;
    std::uint8_t TankMode = 0;
    std::uint8_t TankOutInvert = 0;
    std::uint8_t TankThermIndex = 0;
    std::int16_t PressAdcOffset = 41;
    float PressAdcScale = 0.081f;
    float TankPressKp = 10.0f;
    float TankPressKi = 0.5f;
    float TankPressKd = 1.0f;
    float TankTempKp = 10.0f;
    float TankTempKi = 0.1f;
    float TankTempKd = 10.0f;
    std::uint8_t TankPwmSet = 12;
    std::int16_t TankPressSet = 100;
    std::int16_t TankTempSet = 500;
    std::uint8_t DisplayBacklight = 90;
    std::uint8_t DisplayContrast = 10;
    std::uint8_t DisplayWindows = 255;
    std::array<std::uint8_t, 4> UserWindowParams{0, 0, 0, 0};
    std::int16_t ResAdcOffset = 0;
    float ResAdcScale = 1.0f;
    std::uint8_t ResThermIndex = 3;
    std::uint8_t ResPwm3Set = 0;
    std::uint8_t ResMode = 0;
    std::uint8_t ResOutInvert = 0;
    std::uint8_t ResPwmSet = 0;
    std::int16_t ResAdcSet = 0;
    std::int16_t ResTempSet = 500;
    float ResKp = 10.0f;
    float ResKi = 0.0f;
    float ResKd = 0.0f;

    bool operator==(const BlockSettings&) const = default;
};

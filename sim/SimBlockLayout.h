#pragma once

#include <cstddef>
#include <cstdint>

// Where the unit keeps each value inside its read blocks (block code, byte
// offset). Multi-byte values are little-endian.
//
// Written apart from the program's own image table (link/BlockImageLayout.cpp)
// on purpose, and to be kept apart: tests that talk to the simulated unit use
// this layout as a second opinion on the program's, so a wrong offset in one
// shows up as a disagreement with the other. Do not derive one from the other.
struct SimBlockLayout {
    struct Place {
        std::uint8_t block;
        std::size_t offset;
    };

    // Block 0: version, flags, modes.
    static constexpr Place kFwMajor{0, 0};
    static constexpr Place kFwMinor{0, 1};
    static constexpr Place kSignalFlags{0, 2};
    static constexpr Place kAlarmFlags{0, 3};
    static constexpr Place kInvertFlags{0, 4};
    static constexpr Place kTankModeCopy{0, 5};
    static constexpr Place kTankOutInvert{0, 6};
    static constexpr Place kValveModeCopy{0, 7};
    static constexpr Place kValveOutInvert{0, 8};
    static constexpr Place kValvePulse{0, 9};
    static constexpr Place kValvePwmPeriod{0, 10};
    static constexpr Place kValvePulseLen{0, 12};
    static constexpr Place kResModeCopy{0, 13};
    static constexpr Place kResOutInvert{0, 14};

    // Block 1: thermometer indexes and the display.
    static constexpr Place kTankThermIndex{1, 0};
    static constexpr Place kDephThermIndex{1, 1};
    static constexpr Place kColThermIndex{1, 2};
    static constexpr Place kResThermIndex{1, 3};
    static constexpr Place kDisplayWindows{1, 4};
    static constexpr Place kDisplayContrast{1, 5};
    static constexpr Place kDisplayBacklight{1, 6};
    static constexpr Place kUserWindowParams{1, 7};

    // Block 2: temperature limits in the unit's order.
    static constexpr Place kTankTempMax{2, 0};
    static constexpr Place kDephTempMax{2, 2};
    static constexpr Place kColTempMax{2, 4};
    static constexpr Place kResTempMax{2, 6};

    // Block 3: ADC calibration.
    static constexpr Place kPressAdcOffset{3, 0};
    static constexpr Place kResAdcOffset{3, 2};
    static constexpr Place kPressAdcScale{3, 4};
    static constexpr Place kResAdcScale{3, 8};

    // Blocks 4, 5, 6: regulators (tank, reserve, valve), same shape.
    static constexpr std::uint8_t kTankRegulator = 4;
    static constexpr std::uint8_t kResRegulator = 5;
    static constexpr std::uint8_t kValveRegulator = 6;
    static constexpr std::size_t kRegMode = 0;
    static constexpr std::size_t kRegSetpoint = 1;
    static constexpr std::size_t kRegKp = 3;
    static constexpr std::size_t kRegKi = 7;
    static constexpr std::size_t kRegKd = 11;

    // Block 7: state and outputs.
    static constexpr std::uint8_t kStateBlock = 7;
    static constexpr std::size_t kStateByte = 0;
    static constexpr std::size_t kStateLimits = 1;
    static constexpr std::size_t kStateAlarms = 2;
    static constexpr std::size_t kStateInputs = 4;
    static constexpr std::size_t kStateTankPwm = 5;
    static constexpr std::size_t kStateValvePwm = 6;
    static constexpr std::size_t kStateResPwm = 7;
    static constexpr std::size_t kStateResPwm3 = 8;

    // Block 8: seven words; thermometers 0..3, pressure 5 and reserve ADC 6.
    static constexpr std::uint8_t kMeasureBlock = 8;
    static constexpr std::size_t kPressWord = 5;
    static constexpr std::size_t kResAdcWord = 6;

    // Block 10: ADC limits and flags with the live ADC bytes.
    static constexpr Place kTankPressMax{10, 0};
    static constexpr Place kResAdcMax{10, 2};
    static constexpr Place kLiveAdcLimits{10, 4};
    static constexpr Place kLiveAdcAlarms{10, 5};
    static constexpr Place kAdcSignalFlags{10, 6};
    static constexpr Place kAdcAlarmFlags{10, 7};
    static constexpr Place kAdcInvertFlags{10, 8};
    static constexpr Place kLinkLossTimeout{10, 9};

    // State byte bits.
    static constexpr std::uint8_t kStopBit = 0x01;
    static constexpr std::uint8_t kAlarmBit = 0x02;
    static constexpr std::uint8_t kStopOnAlarmBit = 0x10;
    static constexpr std::uint8_t kStopOnLinkLossBit = 0x20;
};

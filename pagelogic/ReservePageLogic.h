#pragma once

#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"

#include <QString>
#include <QStringList>

// The reserve channels page ("Резерв") without its window: the reserve ADC,
// the reserve thermometer, PWM channel 2 with its regulator (the block
// exchanges) and PWM channel 3 with its own output command.
class ReservePageLogic {
public:
    enum FieldId { kOffset, kScale, kThermNumber, kSetpoint, kKp, kKi, kKd, kPwm3 };

    struct Values {
        int mode = 0;
        bool outInvert = false;
        QString offset, scale, thermNumber;
        QString setpointName, setpoint;
        QString kp, ki, kd;
        QString pwm3;
        // Channel 3 is unavailable with a pulse valve: its value then stays
        // as stored and is not checked.
        bool pwm3Enabled = true;
    };

    // Every control from `settings`, the set-point row for `mode`.
    static void Show(const BlockSettings& settings, int mode, Values& values);
    // Only the set-point row for `mode`.
    static void ShowSetpoint(const BlockSettings& settings, int mode, Values& values);
    // Checks every field without storing anything.
    static std::optional<field_exchange::Refusal> Check(const Values& values,
                                                        const BlockSettings& settings);
    static std::optional<field_exchange::Refusal> Apply(const Values& values,
                                                        BlockSettings& settings);

    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    static page_exchange::PageRead Read(BlockLink& link);

    // Channel 3: its output value alone, and the value the unit drives now.
    static CommandResult WritePwm3(BlockLink& link, const BlockSettings& applied);
    static page_exchange::PageRead ReadPwm3(BlockLink& link);
};

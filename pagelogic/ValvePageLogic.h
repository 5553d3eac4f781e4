#pragma once

#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"

#include <QString>
#include <QStringList>

// The valve page ("Клапан") without its window.
class ValvePageLogic {
public:
    enum FieldId { kSetpoint, kPwmPeriod, kColTherm, kDephTherm, kPulseLen, kKp, kKi, kKd };

    struct Values {
        int mode = 0;
        bool outInvert = false;
        bool pulse = false;
        QString setpointName, setpoint;
        QString pwmPeriod, colTherm, dephTherm, pulseLen;
        QString kp, ki, kd;
    };

    // Every control from `settings`, the set-point row for `mode`.
    static void Show(const BlockSettings& settings, int mode, Values& values);
    static std::optional<field_exchange::Refusal> Apply(const Values& values,
                                                        BlockSettings& settings);

    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    static page_exchange::PageRead Read(BlockLink& link);
};

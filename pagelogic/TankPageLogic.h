#pragma once

#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"

#include <QString>
#include <QStringList>

// The tank page ("Бак") without its window: what its controls show for the
// settings, how their texts are checked and stored, and its exchanges.
class TankPageLogic {
public:
    enum FieldId { kOffset, kScale, kThermNumber, kSetpoint, kKp, kKi, kKd };

    struct Values {
        int mode = 0;
        bool outInvert = false;
        QString offset, scale, thermNumber;
        // Mode-dependent: the set-point with its name, the coefficients with
        // their names.
        QString setpointName, setpoint;
        QString kpName, kiName, kdName;
        QString kp, ki, kd;
    };

    // Every control from `settings`, the mode-dependent ones for `mode`; for a
    // mode outside the list those keep what `values` holds.
    static void Show(const BlockSettings& settings, int mode, Values& values);
    // Checks every field and, when all pass, stores them into `settings`.
    static std::optional<field_exchange::Refusal> Apply(const Values& values,
                                                        BlockSettings& settings);

    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    // Blocks 4, 0, 1 and 3, each with its own message.
    static page_exchange::PageRead Read(BlockLink& link);
};

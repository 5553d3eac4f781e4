#include "pagelogic/ValvePageLogic.h"

#include "labels/SettingLabels.h"
#include "model/Conversions.h"
#include "pagelogic/FieldExchange.h"

#include <QCoreApplication>

using namespace field_exchange;
using Field = SettingId;

namespace {

std::int16_t BlockSettings::*TemperatureSetpoint(int mode) {
    switch (mode) {
        case 3:
            return &BlockSettings::ValveDephSet;
        case 4:
            return &BlockSettings::ValveColSet;
        case 5:
            return &BlockSettings::ValveDiffSet;
        default:
            return nullptr;
    }
}

// The page's fields; of the set-points (modes 2 to 5; 0 and 1 have none)
// the image lays and takes only the one of the valve's mode.
const page_exchange::Fields kFields{
    Field::ValveMode,      Field::ValveKp,       Field::ValveKi,        Field::ValveKd,
    Field::ValvePwmPeriod, Field::ColThermIndex, Field::DephThermIndex, Field::ValveOutInvert,
    Field::ValvePulse,     Field::ValvePulseLen, Field::ValvePwmSet,    Field::ValveDephSet,
    Field::ValveColSet,    Field::ValveDiffSet,
};

}  // namespace

void ValvePageLogic::Show(const BlockSettings& s, int mode, Values& v) {
    v.mode = mode;
    v.kd = FloatText(s.ValveKd);
    v.ki = FloatText(s.ValveKi);
    v.kp = FloatText(s.ValveKp);
    v.pwmPeriod = QString::number(s.ValvePwmPeriod);
    v.colTherm = QString::number(ThermNumberShown(s.ColThermIndex));
    v.dephTherm = QString::number(ThermNumberShown(s.DephThermIndex));
    v.outInvert = s.ValveOutInvert != 0;
    v.pulse = s.ValvePulse != 0;
    v.pulseLen = QString::number(s.ValvePulseLen);
    static const char* const kNames[] = {QT_TRANSLATE_NOOP("ValvePageLogic", "Откл. в 0"),
                                         QT_TRANSLATE_NOOP("ValvePageLogic", "Откл. в 1"),
                                         QT_TRANSLATE_NOOP("ValvePageLogic", "ШИМ(%)"),
                                         "Тдеф",
                                         "Ткол",
                                         "Ткол-Тдеф"};
    if (mode < 0 || mode > 5) {
        v.setpointName.clear();
        v.setpoint.clear();
        return;
    }
    v.setpointName = QCoreApplication::translate("ValvePageLogic", kNames[mode]);
    if (mode < 2)
        v.setpoint = QStringLiteral("--");
    else if (mode == 2)
        v.setpoint = QString::number(s.ValvePwmSet);
    else
        v.setpoint = Fixed(TempShown(s.*TemperatureSetpoint(mode)), 2, 7);
}

std::optional<field_exchange::Refusal> ValvePageLogic::Apply(const Values& v,
                                                             BlockSettings& settings) {
    using setting_labels::TextOf;
    const auto period = UnsignedInRange(v.pwmPeriod, setting_ranges::kValvePwmPeriod.min,
                                        setting_ranges::kValvePwmPeriod.max);
    if (!period.Ok())
        return field_exchange::Refusal{kPwmPeriod, period.message};
    const auto col = UnsignedInRange(v.colTherm, 1, 4);
    if (!col.Ok())
        return field_exchange::Refusal{kColTherm, col.message};
    const auto deph = UnsignedInRange(v.dephTherm, 1, 4);
    if (!deph.Ok())
        return field_exchange::Refusal{kDephTherm, deph.message};
    const auto pulseLen = UnsignedInRange(v.pulseLen, 0, 255);
    if (!pulseLen.Ok())
        return field_exchange::Refusal{kPulseLen, pulseLen.message};
    Coefficients k;
    if (auto refusal = Coefficients::Take(
            v.kp, v.ki, v.kd, {kKp, kKi, kKd},
            {TextOf(Field::ValveKp), TextOf(Field::ValveKi), TextOf(Field::ValveKd)}, k))
        return refusal;

    BlockSettings s = settings;
    s.ValveKd = k.kd;
    s.ValveKi = k.ki;
    s.ValveKp = k.kp;
    s.ValvePwmPeriod = static_cast<std::uint16_t>(*period.value);
    s.ColThermIndex = ThermIndexEntered(*col.value);
    s.DephThermIndex = ThermIndexEntered(*deph.value);
    s.ValveOutInvert = v.outInvert ? 1 : 0;
    s.ValvePulse = v.pulse ? 1 : 0;
    s.ValvePulseLen = static_cast<std::uint8_t>(*pulseLen.value);
    if (v.mode >= 0)
        s.ValveMode = static_cast<std::uint8_t>(v.mode);
    if (v.mode == 2) {
        const auto pwm = IntegerIn(v.setpoint, setting_ranges::kPercent);
        if (!pwm.Ok())
            return field_exchange::Refusal{kSetpoint, pwm.message};
        s.ValvePwmSet = static_cast<std::uint8_t>(*pwm.value);
    } else if (auto field = TemperatureSetpoint(v.mode)) {
        const auto count = TemperatureCount(v.setpoint);
        if (!count.Ok())
            return field_exchange::Refusal{kSetpoint, count.message};
        s.*field = *count.value;
    }
    settings = s;
    return {};
}

CommandResult ValvePageLogic::Write(BlockLink& link, const BlockSettings& applied) {
    return page_exchange::WriteOverUnit(link, applied, kFields);
}

page_exchange::PageRead ValvePageLogic::Read(BlockLink& link) {
    return page_exchange::ReadFields(link, kFields);
}

/*
 * Converts the reserve channel's settings to page texts and back, and exchanges them with the
 * unit. Apply holds all the entry rules and works on a copy, so settings change only when every
 * field it examines passes; Check is the same run on a scratch copy. Write and Read handle the
 * fields listed in kFields through the whole block image. The output of PWM channel 3 is not in
 * that list and has its own pair, WritePwm3 and ReadPwm3.
 */
#include "pagelogic/ReservePageLogic.h"

#include "labels/SettingLabels.h"
#include "link/BlockCodes.h"
#include "model/Conversions.h"
#include "pagelogic/FieldExchange.h"

#include <QCoreApplication>

using namespace field_exchange;
using Field = SettingId;

namespace {

constexpr std::uint8_t kPwm3Channel = 2;
// Byte 8 of the state block: the output of reserve PWM channel 3.
constexpr std::size_t kPwm3Output = 8;

// The page's fields; of the set-points (modes 1 to 3) the image lays and
// takes only the one of the reserve channel's mode.
const page_exchange::Fields kFields{
    Field::ResMode,     Field::ResOutInvert, Field::ResThermIndex, Field::ResAdcOffset,
    Field::ResAdcScale, Field::ResKp,        Field::ResKi,         Field::ResKd,
    Field::ResPwmSet,   Field::ResAdcSet,    Field::ResTempSet,
};

}  // namespace

void ReservePageLogic::ShowSetpoint(const BlockSettings& s, int mode, Values& v) {
    // A mode outside 0 to 3 changes only this member; the name and text of the set-point stay as
    // they were.
    v.mode = mode;
    switch (mode) {
        case 0:
            v.setpointName = v.setpoint = QStringLiteral("--");
            break;
        case 1:
            v.setpointName = QCoreApplication::translate("ReservePageLogic", "ШИМ(%)");
            v.setpoint = QString::number(s.ResPwmSet);
            break;
        case 2:
            v.setpointName = QCoreApplication::translate("ReservePageLogic", "Стаб. АЦП3");
            // The setting is a count and the page shows it through offset and scale, so the shown
            // number depends on all three settings.
            v.setpoint = Fixed(AdcShown(s.ResAdcSet, s.ResAdcOffset, s.ResAdcScale), 6);
            break;
        case 3:
            v.setpointName = QCoreApplication::translate("ReservePageLogic", "Стаб. Трез");
            v.setpoint = Fixed(TempShown(s.ResTempSet), 6);
            break;
        default:
            break;
    }
}

void ReservePageLogic::Show(const BlockSettings& s, int mode, Values& v) {
    v.offset = QString::number(s.ResAdcOffset);
    v.scale = FloatText(s.ResAdcScale);
    v.thermNumber = QString::number(ThermNumberShown(s.ResThermIndex));
    v.pwm3 = QString::number(s.ResPwm3Set);
    v.kd = FloatText(s.ResKd);
    v.ki = FloatText(s.ResKi);
    v.kp = FloatText(s.ResKp);
    v.outInvert = s.ResOutInvert != 0;
    // The mode comes from the caller and not from s.ResMode, so the page can show the set-point of
    // a mode that is not stored.
    ShowSetpoint(s, mode, v);
}

std::optional<field_exchange::Refusal> ReservePageLogic::Check(const Values& v,
                                                               const BlockSettings& settings) {
    // Running Apply on a throwaway copy keeps the check and the taking from drifting apart.
    BlockSettings scratch = settings;
    return Apply(v, scratch);
}

std::optional<field_exchange::Refusal> ReservePageLogic::Apply(const Values& v,
                                                               BlockSettings& settings) {
    using setting_labels::TextOf;
    // The order of the tests decides which field is reported when several are wrong. The set-point
    // comes last because its conversion can need the new offset and scale.
    const auto offset = IntegerIn(v.offset, setting_ranges::kCount16);
    if (!offset.Ok())
        return field_exchange::Refusal{kOffset, offset.message};
    const auto scale = UnitFloat(v.scale, TextOf(Field::ResAdcScale));
    if (!scale.Ok())
        return field_exchange::Refusal{kScale, scale.message};
    const auto therm = IntegerIn(v.thermNumber, setting_ranges::kThermNumber);
    if (!therm.Ok())
        return field_exchange::Refusal{kThermNumber, therm.message};
    Coefficients k;
    if (auto refusal = Coefficients::Take(
            v.kp, v.ki, v.kd, {kKp, kKi, kKd},
            {TextOf(Field::ResKp), TextOf(Field::ResKi), TextOf(Field::ResKd)}, k))
        return refusal;
    // A disabled field's text is not examined; the stored value is passed through instead, so a
    // stale text there cannot block the page.
    const auto pwm3 = v.pwm3Enabled ? IntegerIn(v.pwm3, setting_ranges::kPercent)
                                    : field_exchange::Checked<int>{settings.ResPwm3Set, {}};
    if (!pwm3.Ok())
        return field_exchange::Refusal{kPwm3, pwm3.message};

    // The set-point can still be refused after the other fields are assigned, so they go into a
    // copy that replaces `settings` only at the end.
    BlockSettings s = settings;
    s.ResAdcOffset = static_cast<std::int16_t>(*offset.value);
    s.ResAdcScale = *scale.value;
    s.ResThermIndex = ThermIndexEntered(*therm.value);
    // The narrowing relies on the percent range checked above, whose values of 0 to 100 fit a
    // byte.
    s.ResPwm3Set = static_cast<std::uint8_t>(*pwm3.value);
    s.ResKd = k.kd;
    s.ResKi = k.ki;
    s.ResKp = k.kp;
    s.ResOutInvert = v.outInvert ? 1 : 0;
    // A negative mode means none is chosen: the stored mode stays, and the switch below then
    // examines no set-point.
    if (v.mode >= 0)
        s.ResMode = static_cast<std::uint8_t>(v.mode);
    // Only the chosen mode's set-point is parsed; those of the other modes keep their stored
    // values. Mode 0 falls to the default, so its "--" is never read as a number.
    switch (v.mode) {
        case 1: {
            const auto pwm = IntegerIn(v.setpoint, setting_ranges::kPercent);
            if (!pwm.Ok())
                return field_exchange::Refusal{kSetpoint, pwm.message};
            s.ResPwmSet = static_cast<std::uint8_t>(*pwm.value);
            break;
        }
        case 2: {
            // Uses the offset and scale just entered, from `s` and not from `settings`. If the
            // offset goes from 0 to 5 in the same entry, the count is worked out with 5, so this
            // must follow their assignment.
            const auto count = AdcCount(v.setpoint, s.ResAdcOffset, s.ResAdcScale);
            if (!count.Ok())
                return field_exchange::Refusal{kSetpoint, count.message};
            s.ResAdcSet = *count.value;
            break;
        }
        case 3: {
            const auto count = TemperatureCount(v.setpoint);
            if (!count.Ok())
                return field_exchange::Refusal{kSetpoint, count.message};
            s.ResTempSet = *count.value;
            break;
        }
        default:
            break;
    }
    settings = s;
    return {};
}

CommandResult ReservePageLogic::Write(BlockLink& link, const BlockSettings& applied) {
    return page_exchange::WriteOverUnit(link, applied, kFields);
}

page_exchange::PageRead ReservePageLogic::Read(BlockLink& link) {
    return page_exchange::ReadFields(link, kFields);
}

CommandResult ReservePageLogic::WritePwm3(BlockLink& link, const BlockSettings& applied) {
    CommandResult result;
    // Sets the output directly, without reading or writing the block image, so the other settings
    // in the unit are not involved.
    if (!link.SetPwmOutput(kPwm3Channel, applied.ResPwm3Set))
        result.Fail(page_exchange::WriteFailed());
    return result;
}

page_exchange::PageRead ReservePageLogic::ReadPwm3(BlockLink& link) {
    const page_exchange::BlockRequest request[] = {
        {block_code::kState, page_exchange::ReadFailed()}};
    page_exchange::BlockReads reads = page_exchange::ReadBlocks(link, request);
    page_exchange::PageRead read{reads.result, {}};
    // With a single request, nothing arrived means that the read failed; `store` then stays empty
    // and the result carries the message.
    if (!reads.arrived.empty()) {
        // Needs a state block of at least 9 bytes; at() throws std::out_of_range for a shorter
        // one.
        const std::uint8_t value = reads.arrived.front().bytes.at(kPwm3Output);
        read.store = [value](BlockSettings& settings) { settings.ResPwm3Set = value; };
    }
    return read;
}

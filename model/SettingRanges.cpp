/*
 * Tests block settings against their allowed ranges and lists what falls outside. Check() walks
 * the byte table, then the PWM period, the user window and the floats, adding one entry for each
 * member that fails. InRange() searches that list for a single member, so both follow the same
 * rules.
 */
#include "model/SettingRanges.h"

#include <cmath>
#include <limits>

namespace setting_ranges {
namespace {

using S = BlockSettings;

// Thermometers are stored one lower than shown: a shown 1 to 4 would be stored as 0 to 3.
constexpr Range Stored(Range shown) {
    return {shown.min - 1, shown.max - 1};
}

struct ByteRule {
    std::uint8_t S::*member;
    Range range;
};

// The byte members narrower than their byte; the thermometers as stored.
constexpr ByteRule kByteRules[] = {
    {&S::ValveMode, kValveModes},
    {&S::ValveOutInvert, kOnOff},
    {&S::ValvePulse, kOnOff},
    {&S::DephThermIndex, Stored(kThermNumber)},
    {&S::ColThermIndex, Stored(kThermNumber)},
    {&S::ValvePwmSet, kPercent},
    {&S::TankMode, kTankModes},
    {&S::TankOutInvert, kOnOff},
    {&S::TankThermIndex, Stored(kThermNumber)},
    {&S::TankPwmSet, kPercent},
    {&S::DisplayBacklight, kPercent},
    {&S::DisplayContrast, kPercent},
    {&S::ResThermIndex, Stored(kThermNumber)},
    {&S::ResPwm3Set, kPercent},
    {&S::ResMode, kReserveModes},
    {&S::ResOutInvert, kOnOff},
    {&S::ResPwmSet, kPercent},
    {&S::LinkLossTimeout, kLinkLossTimeout},
};

constexpr float S::*kFloats[] = {
    &S::ValveKp,     &S::ValveKi,     &S::ValveKd,    &S::PressAdcScale, &S::TankPressKp,
    &S::TankPressKi, &S::TankPressKd, &S::TankTempKp, &S::TankTempKi,    &S::TankTempKd,
    &S::ResAdcScale, &S::ResKp,       &S::ResKi,      &S::ResKd,
};

// A new member with a Stored() range belongs here too, or it would be reported by its stored
// number.
bool IsThermometer(std::uint8_t S::*member) {
    return member == &S::DephThermIndex || member == &S::ColThermIndex ||
           member == &S::TankThermIndex || member == &S::ResThermIndex;
}

OutOfRange ByteOutside(const ByteRule& rule, std::uint8_t value) {
    // Back to the shown number, to match kThermNumber; a stored 255 gives 256, as the sum is a
    // double and does not wrap.
    if (IsThermometer(rule.member))
        return {rule.member, value + 1.0, kThermNumber};
    return {rule.member, static_cast<double>(value), rule.range};
}

}  // namespace

// 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused like NaN
// and infinity.
bool FitsFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

std::vector<OutOfRange> Check(const BlockSettings& s) {
    std::vector<OutOfRange> out;
    for (const ByteRule& rule : kByteRules) {
        if (!rule.range.Holds(s.*rule.member))
            out.push_back(ByteOutside(rule, s.*rule.member));
    }
    if (!kValvePwmPeriod.Holds(s.ValvePwmPeriod))
        out.push_back({&S::ValvePwmPeriod, static_cast<double>(s.ValvePwmPeriod), kValvePwmPeriod});
    for (std::uint8_t param : s.UserWindowParams) {
        if (!kDisplayParams.Holds(param)) {
            out.push_back({&S::UserWindowParams, static_cast<double>(param), kDisplayParams});
            // One entry stands for the whole array and carries the first value that fails.
            break;
        }
    }
    for (float S::*member : kFloats) {
        // A float member can fail only by being NaN or infinite.
        if (!FitsFloat(s.*member))
            out.push_back({member, static_cast<double>(s.*member), {}, true});
    }
    return out;
}

// A member that no rule covers is never listed, so it counts as in range.
bool InRange(const SettingsMember& member, const BlockSettings& settings) {
    for (const OutOfRange& outside : Check(settings)) {
        if (outside.member == member)
            return false;
    }
    return true;
}

}  // namespace setting_ranges

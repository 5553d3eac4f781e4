// What the controller pages show for the settings and how their fields are
// checked and stored, without a window.
#include "pagelogic/DisplayPageLogic.h"
#include "pagelogic/LimitsPageLogic.h"
#include "pagelogic/LogInputsPageLogic.h"
#include "pagelogic/ReservePageLogic.h"
#include "pagelogic/TankPageLogic.h"
#include "pagelogic/ValvePageLogic.h"
#include "tests/support/RecordBytes.h"

#include <gtest/gtest.h>

namespace {

using S = BlockSettings;

// Gives UTF-8, which compares directly with the Cyrillic literals and prints readably when a check
// fails.
std::string Text(const QString& text) {
    return text.toStdString();
}

// One Values object is reused for all modes, so each Show must overwrite what the previous mode
// left in the mode-dependent fields.
TEST(TankPageLogic, ShowsEachModesSetpointAndCoefficients) {
    const S s;
    TankPageLogic::Values v;
    TankPageLogic::Show(s, 2, v);
    EXPECT_EQ("Дбака", Text(v.setpointName));
    // The stored setpoint is a raw count, shown as (count - offset) * scale: (100 - 41) * 0.081 =
    // 4.779.
    EXPECT_EQ("4.779000", Text(v.setpoint));
    EXPECT_EQ("Давл.Кпроп", Text(v.kpName));
    EXPECT_EQ("10", Text(v.kp));
    EXPECT_EQ("41", Text(v.offset));
    EXPECT_EQ("0.081", Text(v.scale));
    EXPECT_EQ("1", Text(v.thermNumber));

    TankPageLogic::Show(s, 3, v);
    EXPECT_EQ("Тбака", Text(v.setpointName));
    EXPECT_EQ("31.250000", Text(v.setpoint));
    EXPECT_EQ((std::vector<std::string>{"Темп.Кпроп", "Темп.Кинт", "Темп.Кдиф"}),
              (std::vector<std::string>{Text(v.kpName), Text(v.kiName), Text(v.kdName)}));
    EXPECT_EQ("0.1", Text(v.ki));

    TankPageLogic::Show(s, 1, v);
    EXPECT_EQ("ШИМ(%)", Text(v.setpointName));
    EXPECT_EQ("12", Text(v.setpoint));
    // A mode without coefficients shows dashes for the name and 0 for the value.
    EXPECT_EQ("--", Text(v.kpName));
    EXPECT_EQ("0", Text(v.kp));

    TankPageLogic::Show(s, 0, v);
    EXPECT_EQ("--", Text(v.setpoint));

    // A mode the list does not know leaves the mode-dependent fields alone.
    v.setpoint = "kept";
    TankPageLogic::Show(s, -1, v);
    EXPECT_EQ("kept", Text(v.setpoint));
}

TEST(TankPageLogic, StoresTheSetpointOfTheSelectedModeOnly) {
    S s;
    TankPageLogic::Values v;
    TankPageLogic::Show(s, 2, v);
    v.setpoint = "5";
    ASSERT_FALSE(TankPageLogic::Apply(v, s));
    EXPECT_EQ(2, s.TankMode);
    EXPECT_EQ(103, s.TankPressSet);  // 5 / 0.081 + 41 + 0.5 = 103.23
    EXPECT_EQ(S{}.TankTempSet, s.TankTempSet);

    S pwm;
    TankPageLogic::Show(pwm, 1, v);
    v.setpoint = "40";
    // PWM mode has no coefficients, so this text must reach neither the pressure nor the
    // temperature Kp.
    v.kp = "99";
    ASSERT_FALSE(TankPageLogic::Apply(v, pwm));
    EXPECT_EQ(40, pwm.TankPwmSet);
    EXPECT_EQ(S{}.TankPressKp, pwm.TankPressKp);
    EXPECT_EQ(S{}.TankTempKp, pwm.TankTempKp);
}

// A refused field: its message, which field, and nothing stored.
struct Refusal {
    const char* what;
    // Runs a whole page pass on the given settings: show, edit, apply.
    std::function<std::optional<field_exchange::Refusal>(S&)> apply;
    const char* message;
    int field;
};

// Builds a pass for pages whose Show takes a mode. Show fills every field with a valid text first,
// so only the edited one can be refused. Mode and edit are captured by copy because the returned
// function runs after this call has ended. Logic must be named by the caller; it cannot be deduced
// from Values.
template <typename Logic>
std::function<std::optional<field_exchange::Refusal>(S&)> WithMode(
    int mode, std::function<void(typename Logic::Values&)> edit) {
    return [mode, edit](S& s) {
        typename Logic::Values v;
        Logic::Show(s, mode, v);
        edit(v);
        return Logic::Apply(v, s);
    };
}

// The same for pages without a mode, where Show takes only the settings and the values.
template <typename Logic>
std::function<std::optional<field_exchange::Refusal>(S&)> Plain(
    std::function<void(typename Logic::Values&)> edit) {
    return [edit](S& s) {
        typename Logic::Values v;
        Logic::Show(s, v);
        edit(v);
        return Logic::Apply(v, s);
    };
}

TEST(PageLogic, RefusedFieldsStoreNothing) {
    using T = TankPageLogic;
    using V = ValvePageLogic;
    using R = ReservePageLogic;
    using L = LimitsPageLogic;
    using D = DisplayPageLogic;
    // Unsigned fields answer -1 with \"positive integer\" because it fails as a text, while 256
    // parses and then fails the range. The pressure limits are those of a signed 16-bit count put
    // through the default offset and scale: (-32768 - 41) * 0.081 = -2657.529 and (32767 - 41) *
    // 0.081 = 2650.806. A comma is not taken as a decimal point.
    const Refusal cases[] = {
        {"tank thermometer 5", WithMode<T>(3, [](auto& v) { v.thermNumber = "5"; }),
         "Please enter an integer between 1 and 4.", T::kThermNumber},
        {"tank thermometer not a number", WithMode<T>(3, [](auto& v) { v.thermNumber = "x"; }),
         "Please enter a positive integer.", T::kThermNumber},
        {"valve pulse -1", WithMode<V>(0, [](auto& v) { v.pulseLen = "-1"; }),
         "Please enter a positive integer.", V::kPulseLen},
        {"tank offset not an integer", WithMode<T>(0, [](auto& v) { v.offset = "4.5"; }),
         "Please enter an integer.", T::kOffset},
        {"tank multiplier not a number", WithMode<T>(0, [](auto& v) { v.scale = "x"; }),
         "Please enter a number.", T::kScale},
        {"tank 5000 degrees", WithMode<T>(3, [](auto& v) { v.setpoint = "5000"; }),
         "Please enter a number between -2048 and 2047.9375.", T::kSetpoint},
        {"tank pressure beyond the count", WithMode<T>(2, [](auto& v) { v.setpoint = "5000"; }),
         "Please enter a number between -2657.529 and 2650.806.", T::kSetpoint},
        {"valve period 0", WithMode<V>(0, [](auto& v) { v.pwmPeriod = "0"; }),
         "Please enter an integer between 1 and 65534.", V::kPwmPeriod},
        {"valve period 65535", WithMode<V>(0, [](auto& v) { v.pwmPeriod = "65535"; }),
         "Please enter an integer between 1 and 65534.", V::kPwmPeriod},
        {"valve pulse 256", WithMode<V>(0, [](auto& v) { v.pulseLen = "256"; }),
         "Please enter an integer between 0 and 255.", V::kPulseLen},
        {"valve -3000 degrees", WithMode<V>(5, [](auto& v) { v.setpoint = "-3000"; }),
         "Please enter a number between -2048 and 2047.9375.", V::kSetpoint},
        {"valve Kp", WithMode<V>(0, [](auto& v) { v.kp = "1,5"; }), "Please enter a number.",
         V::kKp},
        {"limits timeout 0", Plain<L>([](auto& v) { v.linkLossTimeout = "0"; }),
         "Please enter an integer between 1 and 255.", L::kLinkLossTimeout},
        {"limits timeout 256", Plain<L>([](auto& v) { v.linkLossTimeout = "256"; }),
         "Please enter an integer between 1 and 255.", L::kLinkLossTimeout},
        {"display backlight 101", Plain<D>([](auto& v) { v.backlight = "101"; }),
         "Please enter an integer between 0 and 100.", D::kBacklight},
        {"display contrast empty", Plain<D>([](auto& v) { v.contrast = ""; }),
         "Please enter an integer.", D::kContrast},
        {"reserve channel 3 at 101", WithMode<R>(0, [](auto& v) { v.pwm3 = "101"; }),
         "Please enter an integer between 0 and 100.", R::kPwm3},
        {"reserve 40000 counts", WithMode<R>(2, [](auto& v) { v.setpoint = "40000"; }),
         "Please enter a number between -32768 and 32767.", R::kSetpoint},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case, so the comparison with S{} below covers the whole record,
        // including the mode that was selected for the page.
        S s;
        const std::optional<field_exchange::Refusal> check = c.apply(s);
        ASSERT_TRUE(check);
        EXPECT_EQ(c.message, Text(check->message));
        EXPECT_EQ(c.field, check->field);
        EXPECT_EQ(RecordBytes(S{}), RecordBytes(s));
    }
}

// The ends of each range belong to it. For the upper pressure, 2650.806 / 0.081 + 41 is 32767, the
// largest count that fits, so the limit shown in the refusal message can itself be typed.
TEST(PageLogic, LimitsOfTheRangesAreAccepted) {
    const std::pair<const char*, std::function<std::optional<field_exchange::Refusal>(S&)>>
        cases[] = {
            {"valve period 65534",
             WithMode<ValvePageLogic>(0, [](auto& v) { v.pwmPeriod = "65534"; })},
            {"valve pulse 0", WithMode<ValvePageLogic>(0, [](auto& v) { v.pulseLen = "0"; })},
            {"timeout 1", Plain<LimitsPageLogic>([](auto& v) { v.linkLossTimeout = "1"; })},
            {"timeout 255", Plain<LimitsPageLogic>([](auto& v) { v.linkLossTimeout = "255"; })},
            {"tank 2047.9375",
             WithMode<TankPageLogic>(3, [](auto& v) { v.setpoint = "2047.9375"; })},
            {"tank -2048", WithMode<TankPageLogic>(3, [](auto& v) { v.setpoint = "-2048"; })},
            {"pressure 2650.806",
             WithMode<TankPageLogic>(2, [](auto& v) { v.setpoint = "2650.806"; })},
            {"pressure -2657.529",
             WithMode<TankPageLogic>(2, [](auto& v) { v.setpoint = "-2657.529"; })},
        };
    for (const auto& [what, apply] : cases) {
        SCOPED_TRACE(what);
        S s;
        EXPECT_FALSE(apply(s));
    }
}

TEST(ValvePageLogic, ShowsAndStoresTheTemperatureSetpoints) {
    S s;
    ValvePageLogic::Values v;
    ValvePageLogic::Show(s, 3, v);
    EXPECT_EQ("Тдеф", Text(v.setpointName));
    // Valve temperatures are kept in sixteenths of a degree and shown padded to seven characters:
    // 300 / 16 = 18.75. Typing 20 therefore stores 20 * 16 = 320.
    EXPECT_EQ("  18.75", Text(v.setpoint));
    v.setpoint = "20";
    ASSERT_FALSE(ValvePageLogic::Apply(v, s));
    EXPECT_EQ(320, s.ValveDephSet);

    ValvePageLogic::Show(s, 5, v);
    EXPECT_EQ("Ткол-Тдеф", Text(v.setpointName));
    // The stored 50 / 16 is 3.125; two decimals leave 3.12.
    EXPECT_EQ("   3.12", Text(v.setpoint));
    ValvePageLogic::Show(s, 1, v);
    EXPECT_EQ("Откл. в 1", Text(v.setpointName));
    EXPECT_EQ("--", Text(v.setpoint));
    // Taken after 320 was stored, so it holds the changed setpoint and not the default. In mode 1
    // the dashes in the setpoint field must not be parsed; only the mode is stored.
    const S keep = s;
    ASSERT_FALSE(ValvePageLogic::Apply(v, s));
    EXPECT_EQ(keep.ValveDephSet, s.ValveDephSet);
    EXPECT_EQ(keep.ValvePwmSet, s.ValvePwmSet);
    EXPECT_EQ(1, s.ValveMode);
}

TEST(LimitsPageLogic, StopBoxesSetTheStopPermissionsAndTheStateBits) {
    S s;
    // Bits set beforehand in the half of each byte that the boxes do not own, to show that Apply
    // keeps them.
    s.UnitState = 0x03;
    s.InvertFlags = 0xF0;
    LimitsPageLogic::Values v;
    LimitsPageLogic::Show(s, v);
    v.stopOnAlarm = v.stopOnLinkLoss = true;
    v.inversions[1] = true;
    // The inversion boxes span two bytes: box 1 is bit 1 of InvertFlags, giving 0xF0 | 0x02 =
    // 0xF2, and box 5 lands in bit 1 of AdcInvertFlags.
    v.inversions[5] = true;
    ASSERT_FALSE(LimitsPageLogic::Apply(v, s));
    // Alarm is 0x10 and link loss 0x20. The same two bits go into UnitState, where 0x03 | 0x30 =
    // 0x33.
    EXPECT_EQ(0x30u, s.StopEnable);
    EXPECT_EQ(0x33, s.UnitState);
    EXPECT_EQ(0xF2, s.InvertFlags);
    EXPECT_EQ(0x02, s.AdcInvertFlags);

    // Clearing a box has to clear its bit in both places, leaving 0x20 and 0x23.
    v.stopOnAlarm = false;
    ASSERT_FALSE(LimitsPageLogic::Apply(v, s));
    EXPECT_EQ(0x20u, s.StopEnable);
    EXPECT_EQ(0x23, s.UnitState);
}

TEST(LogInputsPageLogic, BoxesChangeOnlyTheInputBits) {
    S s;
    // The low four bits are not input boxes and must survive. Input n uses bit 4 + n, so input 2
    // adds 0x40 to give 0x4F, and input 0 sets 0x10 in AlarmFlags.
    s.SignalFlags = 0x0F;
    LogInputsPageLogic::Values v;
    LogInputsPageLogic::Show(s, v);
    v.inputs[2].signal = true;
    v.inputs[0].switchOff = true;
    LogInputsPageLogic::Apply(v, s);
    EXPECT_EQ(0x4F, s.SignalFlags);
    EXPECT_EQ(0x10, s.AlarmFlags);
    EXPECT_EQ(0x00, s.InvertFlags);
}

TEST(DisplayPageLogic, UncheckingTheUserWindowKeepsItsParameters) {
    S s;
    s.UserWindowParams = {3, 4, 5, 6};
    DisplayPageLogic::Values v;
    DisplayPageLogic::Show(s, v);
    // Window 7 is bit 7 of DisplayWindows; the other seven stay on, which leaves 0x7F. The
    // parameters are kept so that checking the window again can bring them back.
    v.windows[7] = false;
    ASSERT_FALSE(DisplayPageLogic::Apply(v, s));
    EXPECT_EQ(0x7F, s.DisplayWindows);
    EXPECT_EQ((std::array<std::uint8_t, 4>{3, 4, 5, 6}), s.UserWindowParams);
}

TEST(ReservePageLogic, AdcSetpointWithTheDefaultsIsAPlainCount) {
    S s;
    s.ResAdcSet = 77;
    ReservePageLogic::Values v;
    ReservePageLogic::Show(s, 2, v);
    EXPECT_EQ("Стаб. АЦП3", Text(v.setpointName));
    EXPECT_EQ("77.000000", Text(v.setpoint));
    // A fraction is accepted in the text, but the record holds a whole count, so 123.4 is stored
    // as 123.
    v.setpoint = "123.4";
    ASSERT_FALSE(ReservePageLogic::Apply(v, s));
    EXPECT_EQ(123, s.ResAdcSet);
    EXPECT_EQ(2, s.ResMode);
}

}  // namespace

namespace {

TEST(ReservePageLogic, Channel3UnavailableKeepsItsStoredValueUnchecked) {
    S s;
    // Outside the 0 to 100 that the page accepts, so Show puts a text in the field that Apply
    // refuses while the channel is enabled.
    s.ResPwm3Set = 150;  // as a unit or a loaded file may report it
    ReservePageLogic::Values v;
    ReservePageLogic::Show(s, 0, v);
    EXPECT_TRUE(ReservePageLogic::Apply(v, s));
    v.pwm3Enabled = false;
    // With the channel disabled the text is neither checked nor stored. Otherwise a value the user
    // cannot edit would block the whole page, or be overwritten.
    v.pwm3 = "junk";
    ASSERT_FALSE(ReservePageLogic::Apply(v, s));
    EXPECT_EQ(150, s.ResPwm3Set);
}

}  // namespace

/*
 * Checks how the live status display is derived from a document: ten limit lamps, a state text and
 * two icon numbers. A table holds raw monitoring flags, settings masks and the expected results,
 * and the single test copies each row into its own Document before calling the four live_status
 * functions on it. Those functions get nothing but the document, so a row plus the document's
 * defaults is their complete input.
 */
#include "engine/LiveStatus.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The table fills this struct by position, so the field order is part of every row. Swapping two
// neighbouring byte fields still compiles and silently gives the rows another meaning.
struct Case {
    const char* what;
    // If either is 0, the flags are not shown at all: the lamps turn grey and both icons become
    // 156, even with all flag bits set.
    int monitoring, linkOk;
    // As stored by the monitoring cycle.
    std::uint8_t limit, adc, alarm, adcAlarm;
    // Settings: inversion, signal and alarm masks.
    std::uint8_t invert, signal, alarmMask, adcInvert, adcSignal, adcAlarmMask;
    // Bit 0 or bit 1 means stopped: 0x01 and 0x02 give icon 160, while 0x10 gives 161 like 0x00.
    std::uint8_t unitState;
    // Adds a last word to an alarm text, but does not make an alarm by itself.
    int stoppedByTimer;
    // Lamps 0..9: 0 yellow, 1 green, 2 red, 3 grey.
    const char* lamps;
    // Each name brings its own trailing space, except the countdown word. Names follow alarm bits
    // 0..7, then ADC alarm bits 0..1; a bit without a name, such as ADC 0x04, leaves the bare
    // prefix.
    const char* text;
    int alarmIcon, unitIcon;
};

// clang-format off
const Case kCases[] = {
    {"link down while monitoring", 1, 0, 0xFF, 0x03, 0xFF, 0x03, 0, 0xFF, 0xFF, 0, 3, 3, 0x03, 1,
     "3333333333", "Неизвестно", 156, 156},
    {"monitoring off", 0, 1, 0xFF, 0x03, 0xFF, 0x03, 0, 0xFF, 0xFF, 0, 3, 3, 0x03, 1,
     "3333333333", "Неизвестно", 156, 156},
    {"alarm red, signal green, clear grey", 1, 1, 0x05, 0, 0, 0, 0, 0x04, 0x01, 0, 0, 0, 0x00, 0,
     "2313333333", "Норма", 159, 161},
    {"inverted logic input reads as set", 1, 1, 0x00, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0x00, 0,
     "3333330333", "Норма", 159, 161},
    {"set flag without reaction is yellow", 1, 1, 0xA2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0,
     "3033333030", "Норма", 159, 161},
    {"inversion clears a reported flag", 1, 1, 0x0F, 0, 0, 0, 0x0F, 0x0F, 0x0F, 0, 0, 0, 0x00, 0,
     "3333333333", "Норма", 159, 161},
    {"logic inputs alarm and signal", 1, 1, 0xF0, 0, 0, 0, 0, 0xC0, 0x30, 0, 0, 0, 0x00, 0,
     "3333332211", "Норма", 159, 161},
    {"ADC alarm and signal", 1, 1, 0, 0x03, 0, 0, 0, 0, 0, 0, 0x02, 0x01, 0x00, 0,
     "3333213333", "Норма", 159, 161},
    {"inverted ADC flag", 1, 1, 0, 0x00, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x00, 0,
     "3333033333", "Норма", 159, 161},
    {"alarm over signal", 1, 1, 0x01, 0x01, 0, 0, 0, 0x01, 0x01, 0, 0x01, 0x01, 0x00, 0,
     "2333233333", "Норма", 159, 161},
    {"alarm names with the countdown stop", 1, 1, 0, 0, 0x81, 0x02, 0, 0, 0, 0, 0, 0, 0x00, 1,
     "3333333333", "Авария:Тб Л3 А4 Вр", 157, 161},
    {"two thermometer alarms", 1, 1, 0, 0, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0,
     "3333333333", "Авария:Тб Тк ", 157, 161},
    {"every alarm name", 1, 1, 0, 0, 0xFF, 0x03, 0, 0, 0, 0, 0, 0, 0x00, 0,
     "3333333333", "Авария:Тб Тд Тк Тр Л0 Л1 Л2 Л3 Дб А4 ", 157, 161},
    {"alarm text ignores the inversion", 1, 1, 0, 0, 0x04, 0, 0x04, 0, 0, 0, 0, 0, 0x00, 0,
     "3303333333", "Авария:Тк ", 157, 161},
    {"countdown stop alone is normal", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 1,
     "3333333333", "Норма", 159, 161},
    {"unused ADC alarm bit", 1, 1, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0x00, 0,
     "3333333333", "Авария:", 157, 161},
    {"unit state 0x02 is stopped", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0,
     "3333333333", "Норма", 159, 160},
    {"unit state 0x01 is stopped", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0,
     "3333333333", "Норма", 159, 160},
    {"unit state 0x10 runs", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0,
     "3333333333", "Норма", 159, 161},
};
// clang-format on

TEST(LiveStatus, LampsTextAndIconsFollowTheDocument) {
    SettingsStore store;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Document doc(store);
        doc.Monitoring().bMonitoring = c.monitoring;
        doc.Monitoring().bLinkOk = c.linkOk;
        doc.Monitoring().LiveLimitFlags = c.limit;
        doc.Monitoring().LiveAdcFlags = c.adc;
        doc.Monitoring().LiveAlarmFlags = c.alarm;
        doc.Monitoring().LiveAdcAlarmFlags = c.adcAlarm;
        doc.Unit().Settings.InvertFlags = c.invert;
        doc.Unit().Settings.SignalFlags = c.signal;
        doc.Unit().Settings.AlarmFlags = c.alarmMask;
        doc.Unit().Settings.AdcInvertFlags = c.adcInvert;
        doc.Unit().Settings.AdcSignalFlags = c.adcSignal;
        doc.Unit().Settings.AdcAlarmFlags = c.adcAlarmMask;
        doc.Unit().Settings.UnitState = c.unitState;
        doc.Countdown().bStoppedByTimer = c.stoppedByTimer;

        // Lamps 0..3 show limit bits 0..3, lamps 4..5 the ADC bits, lamps 6..9 limit bits 4..7. So
        // 0xA2, bits 1, 5 and 7, lights lamps 1, 7 and 9: "3033333030".
        std::string lamps;
        for (int state : live_status::LimitLampStates(doc))
            lamps += std::to_string(state);
        EXPECT_EQ(lamps, c.lamps);
        EXPECT_EQ(live_status::StateText(doc), QString::fromUtf8(c.text));
        EXPECT_EQ(live_status::AlarmIcon(doc), c.alarmIcon);
        EXPECT_EQ(live_status::UnitStateIcon(doc), c.unitIcon);
    }
}

}  // namespace

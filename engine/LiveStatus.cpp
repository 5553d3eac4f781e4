/*
 * Turns the document's live flags into lamp pictures, icon numbers and the status text. Nothing is
 * stored here, so each call reflects the document as it stands. Except for AlarmNames, the public
 * functions first ask Known, and without monitoring or a working link they give the grey or
 * unknown answer instead of the flags left from the last sample.
 */
#include "engine/LiveStatus.h"

#include "model/CountdownState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"

#include <QCoreApplication>

#include <cstdint>

namespace live_status {
namespace {

int LampState(std::uint8_t bit, std::uint8_t flags, std::uint8_t alarm, std::uint8_t signal) {
    // The order is the priority: a bit with both reactions shows red. Callers pass alarm and
    // signal already masked with the flags, so a clear bit falls through to grey.
    if (alarm & bit)
        return kLampRed;
    if (signal & bit)
        return kLampGreen;
    if (flags & bit)
        return kLampYellow;
    return kLampGrey;
}

bool Known(const Document& doc) {
    return doc.Monitoring().bMonitoring != 0 && doc.Monitoring().bLinkOk != 0;
}

bool AnyAlarm(const Document& doc) {
    return doc.Monitoring().LiveAlarmFlags != 0 || doc.Monitoring().LiveAdcAlarmFlags != 0;
}

}  // namespace

std::array<int, kLimitLampCount> LimitLampStates(const Document& doc) {
    std::array<int, kLimitLampCount> lamps;
    lamps.fill(kLampGrey);
    if (!Known(doc))
        return lamps;

    const BlockSettings& s = doc.Unit().Settings;
    // XOR flips the bits marked in InvertFlags: live 0x05 with mask 0x01 gives 0x04, so only bit 2
    // counts as set, and lamp 2 is red if AlarmFlags has 0x04.
    const auto limits = static_cast<std::uint8_t>(doc.Monitoring().LiveLimitFlags ^ s.InvertFlags);
    const auto limitAlarm = static_cast<std::uint8_t>(limits & s.AlarmFlags);
    const auto limitSignal = static_cast<std::uint8_t>(limits & s.SignalFlags);
    for (int k = 0; k < 8; ++k) {
        // Bits 0-3 are the thermometers (lamps 0-3), bits 4-7 the logic inputs (lamps 6-9).
        const int lamp = k < 4 ? k : k + 2;
        lamps[lamp] =
            LampState(static_cast<std::uint8_t>(1u << k), limits, limitAlarm, limitSignal);
    }

    const auto adc = static_cast<std::uint8_t>(doc.Monitoring().LiveAdcFlags ^ s.AdcInvertFlags);
    const auto adcAlarm = static_cast<std::uint8_t>(adc & s.AdcAlarmFlags);
    const auto adcSignal = static_cast<std::uint8_t>(adc & s.AdcSignalFlags);
    for (int k = 0; k < 2; ++k) {
        lamps[4 + k] = LampState(static_cast<std::uint8_t>(1u << k), adc, adcAlarm, adcSignal);
    }
    return lamps;
}

QStringList AlarmNames(const Document& doc) {
    static const char16_t* const kLimitNames[8] = {u"Тб", u"Тд", u"Тк", u"Тр",
                                                   u"Л0", u"Л1", u"Л2", u"Л3"};
    static const char16_t* const kAdcNames[2] = {u"Дб", u"А4"};

    QStringList names;
    // Bit k takes name k, so the tables must keep the bit order. Neither the link nor monitoring
    // is checked here; StateText does that before calling.
    for (int k = 0; k < 8; ++k) {
        if (doc.Monitoring().LiveAlarmFlags & (1u << k))
            names << QString::fromUtf16(kLimitNames[k]);
    }
    for (int k = 0; k < 2; ++k) {
        if (doc.Monitoring().LiveAdcAlarmFlags & (1u << k))
            names << QString::fromUtf16(kAdcNames[k]);
    }
    return names;
}

QString StateText(const Document& doc) {
    if (!Known(doc))
        return QCoreApplication::translate("live_status", "Неизвестно");
    if (!AnyAlarm(doc))
        return QCoreApplication::translate("live_status", "Норма");

    QString text = QCoreApplication::translate("live_status", "Авария:");
    // Each name brings its own trailing space, which also parts the last one from "Вр": alarm
    // flags 0x11 give "Авария:Тб Л0 ".
    for (const QString& name : AlarmNames(doc))
        text += name + QLatin1Char(' ');
    if (doc.Countdown().bStoppedByTimer)
        text += QCoreApplication::translate("live_status", "Вр");
    return text;
}

int AlarmIcon(const Document& doc) {
    if (!Known(doc))
        return kIconUnknown;
    return AnyAlarm(doc) ? kIconAlarm : kIconNormal;
}

int UnitStateIcon(const Document& doc) {
    if (!Known(doc))
        return kIconUnknown;
    // Either of the two low bits counts as stopped; 0x10 alone, stop permitted, still shows
    // running.
    return (doc.Unit().Settings.UnitState & 0x03) != 0 ? kIconStopped : kIconRunning;
}

}  // namespace live_status

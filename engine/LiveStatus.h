#pragma once

#include <QString>
#include <QStringList>

#include <array>

class Document;

// What the live status display shows, decided from the document alone. The
// control form paints these; the monitoring cycle decides when.
namespace live_status {

// Lamp pictures: the four colours, then the spinner's four positions.
enum Lamp : int {
    kLampYellow = 0,
    kLampGreen = 1,
    kLampRed = 2,
    kLampGrey = 3,
    kLampSpinner = 4,
};

inline constexpr int kLimitLampCount = 10;
inline constexpr int kLinkLamp = 10;
inline constexpr int kActivityLamp = 11;

// Status-bar icons.
inline constexpr int kIconUnknown = 156;  // yellow disc
inline constexpr int kIconAlarm = 157;    // red disc
inline constexpr int kIconNormal = 159;   // green disc
inline constexpr int kIconStopped = 160;  // red disc
inline constexpr int kIconRunning = 161;  // green disc

// Lamps 0..9: the six limits, then the four logic inputs, each red for a set
// flag with the alarm reaction, green with only the signal reaction, yellow
// for a set flag without reaction and grey for a clear one. All grey while
// the monitoring is off or the link is down.
std::array<int, kLimitLampCount> LimitLampStates(const Document& doc);

// The short names of the active alarms ("Тб", ..., "А4"), in the status text's order.
QStringList AlarmNames(const Document& doc);
// "Неизвестно", "Норма" or "Авария:" with the names of the active alarms.
QString StateText(const Document& doc);
// The icon beside the state text: kIconUnknown, kIconNormal or kIconAlarm.
int AlarmIcon(const Document& doc);
// The unit's stop state: kIconUnknown, kIconStopped or kIconRunning.
int UnitStateIcon(const Document& doc);

}  // namespace live_status

#pragma once

#include <QString>

// The <unit> of a unit's topics, korvel/<unit>/...: chosen by the operator or
// made from the host name and the serial device's stable name. It holds only
// Latin letters, digits, '-' and '_', so that no topic holds a character MQTT
// forbids ('+', '#', '/', NUL) and the ids Home Assistant makes of it are
// valid.
namespace mqtt_unit_id {

inline constexpr int kMaxLength = 64;

bool IsValid(const QString& id);
// The rule, for the message that refuses an id.
QString Rule();
// `text` made valid: each run of other characters becomes one '_', '_' at
// either end goes, and the rest is cut to kMaxLength; "unit" when nothing is
// left.
QString Sanitised(const QString& text);

// The device's name under `byIdFolder` (the symbolic links udev keeps for
// each serial adapter, which stay when it moves to another USB port), else
// its path below /dev ("ttyS0", "pts/3").
QString StableDeviceName(const QString& devicePath,
                         const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

// "<host>_<device>", sanitised.
QString Default(const QString& hostName, const QString& devicePath,
                const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

}  // namespace mqtt_unit_id

#pragma once

#include <QString>
#include <QStringList>

// The serial devices an operator may choose: the ttyS, ttyUSB and ttyACM
// ports the system reports, then the stable names in `byIdFolder` (links to
// those devices that keep their name across replugging), each once, sorted.
QStringList ListSerialDevices(const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

// Whether a device path names one of the port kinds listed above.
bool IsListedPortName(const QString& path);

#pragma once

#include <QString>

// A real serial port for the unit's end of a null-modem cable: raw, 8 data
// bits, the given rate (any rate the driver accepts), parity and stop bits, no
// flow control. Bytes with a parity or framing error are dropped, as the unit
// would not take them.
class SimSerialDevice {
public:
    // A non-blocking descriptor, or -1 with `error` set.
    static int Open(const QString& path, int baud, char parity, int stopBits, QString* error);
};

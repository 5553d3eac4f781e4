/*
 * Lists the serial ports the system reports, filtered by name and sorted, followed by the entries
 * of the by-id folder.
 */
#include "ui/settings/SerialDeviceList.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

// Only the last path component is matched: /dev/ttyUSB0 passes, /dev/ttyAMA0 does not.
bool IsListedPortName(const QString& path) {
    static const QRegularExpression kPorts(QStringLiteral("^tty(S|USB|ACM)[0-9]+$"));
    return kPorts.match(QFileInfo(path).fileName()).hasMatch();
}

QStringList ListSerialDevices(const QString& byIdFolder) {
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        if (IsListedPortName(path) && !ports.contains(path))
            ports << path;
    }
    QCollator numeric;
    // Numeric mode puts ttyUSB2 before ttyUSB10.
    numeric.setNumericMode(true);
    std::sort(ports.begin(), ports.end(), numeric);

    QStringList stable;
    const QDir folder(byIdFolder);
    // QDir::System is needed because device nodes are not regular files.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name))
        stable << entry.absoluteFilePath();
    return ports + stable;
}

/*
 * Checks unit ids and makes a default one. Default joins the host name to the name
 * StableDeviceName finds, and Sanitised replaces what Allowed rejects, so the result passes
 * IsValid.
 */
#include "mqtt/MqttUnitId.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mqtt_unit_id {
namespace {

// Compares ranges because QChar::isLetter would also accept letters outside ASCII.
bool Allowed(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('_');
}

}  // namespace

bool IsValid(const QString& id) {
    if (id.isEmpty() || id.size() > kMaxLength)
        return false;
    return std::all_of(id.begin(), id.end(), Allowed);
}

QString Rule() {
    return QStringLiteral("the unit id must be 1 to %1 Latin letters, digits, '-' or '_'")
        .arg(kMaxLength);
}

// "Пост 1/ttyS0" first becomes "_1_ttyS0", then "1_ttyS0".
QString Sanitised(const QString& text) {
    QString id;
    for (const QChar c : text) {
        if (Allowed(c))
            id += c;
        else if (!id.endsWith(QLatin1Char('_')))
            id += QLatin1Char('_');
    }
    while (id.startsWith(QLatin1Char('_')))
        id.remove(0, 1);
    id.truncate(kMaxLength);
    // Comes after the cut, which can itself leave a '_' at the end.
    while (id.endsWith(QLatin1Char('_')))
        id.chop(1);
    return id.isEmpty() ? QStringLiteral("unit") : id;
}

QString StableDeviceName(const QString& devicePath, const QString& byIdFolder) {
    const QFileInfo device(devicePath);
    if (QFileInfo(device.absolutePath()) == QFileInfo(byIdFolder))
        return device.fileName();
    // Empty when the device does not exist, for example while it is unplugged.
    const QString target = device.canonicalFilePath();
    if (!target.isEmpty()) {
        const QDir folder(byIdFolder);
        // Links to device nodes are listed under QDir::System. Sorting by name keeps the choice
        // the same when several links lead to one device.
        for (const QFileInfo& link : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name)) {
            if (link.canonicalFilePath() == target)
                return link.fileName();
        }
    }
    const QString path = target.isEmpty() ? device.absoluteFilePath() : target;
    // "/dev/pts/3" gives "pts/3", whose slash Sanitised later turns into '_'.
    return path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : device.fileName();
}

QString Default(const QString& hostName, const QString& devicePath, const QString& byIdFolder) {
    return Sanitised(hostName + QLatin1Char('_') + StableDeviceName(devicePath, byIdFolder));
}

}  // namespace mqtt_unit_id

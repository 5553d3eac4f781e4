/*
 * Works out whether the port lacks a device and rewrites the status text to say so. For yields the
 * hint and Shown puts it in place of two known texts, passing the others through.
 */
#include "app/DeviceHint.h"

#include "link/Rs232Port.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace device_hint {

QString For(const Rs232Port& port) {
    if (!port.DeviceOverride.isEmpty())
        return {};
    if (port.DeviceName.isEmpty())
        return QCoreApplication::translate(
            "device_hint",
            "Порт не выбран: «Установки» → «ComPort»; без блока — демо (korvel --demo)");
    if (!QFileInfo::exists(port.DeviceName))
        return QCoreApplication::translate(
                   "device_hint",
                   "Порт %1 не найден: «Установки» → «ComPort»; без блока — демо (korvel --demo)")
            .arg(port.DeviceName);
    return {};
}

QString Shown(const QString& text, const QString& hint) {
    if (hint.isEmpty())
        return text;
    // The monitoring's failure text, as its cycle words it.
    const QString failure =
        QCoreApplication::translate("MonitorCycle", "Ошибка связи с контроллером");
    // A prefix match, so whatever follows the failure words gives way to the hint. The lookup must
    // use MonitorCycle's own context and wording to match in either language.
    if (text.startsWith(failure))
        return failure + QStringLiteral(": ") + hint;
    if (text == QCoreApplication::translate("live_status", "Неизвестно"))
        return hint;
    return text;
}

}  // namespace device_hint

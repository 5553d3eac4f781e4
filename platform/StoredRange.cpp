#include "platform/StoredRange.h"

#include "platform/SettingsStore.h"

#include <QCoreApplication>

namespace stored_range {

QString OutOfRangeText(const char* name, int value, int min, int max, int def) {
    return QCoreApplication::translate(
               "stored_range",
               "В настройках %1=%2 вне пределов %3…%4; взято значение по умолчанию %5.")
        .arg(QString::fromLatin1(name))
        .arg(value)
        .arg(min)
        .arg(max)
        .arg(def);
}

int Read(SettingsStore& store, const char* section, const char* name, int def, int min, int max,
         QStringList& problems) {
    const int value = store.ReadIntOrDefault(section, name, def);
    if (value >= min && value <= max)
        return value;
    problems << OutOfRangeText(name, value, min, max, def);
    store.WriteInt(section, name, def);
    return def;
}

}  // namespace stored_range

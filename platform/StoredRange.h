#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// A stored number that must lie within a range: one outside is replaced by its
// default, which is written back, and named in the start-up's message.
namespace stored_range {

// "В настройках NAME=VALUE вне пределов MIN…MAX; взято значение по умолчанию DEF."
QString OutOfRangeText(const char* name, int value, int min, int max, int def);

// The value of `name` in `section`; the default for a missing one or one
// outside min..max, written back, the latter also added to `problems`.
int Read(SettingsStore& store, const char* section, const char* name, int def, int min, int max,
         QStringList& problems);

}  // namespace stored_range

#pragma once

#include <QDateTime>

// Wall-clock time for the program; tests set a fixed time.
namespace platform_clock {
QDateTime Now();
// Makes Now() return `fixed` until Reset(); for tests.
void SetFixed(const QDateTime& fixed);
void Reset();
}  // namespace platform_clock

/*
 * Keeps one optional time for the whole process: while SetFixed() has filled it Now() returns it,
 * otherwise the current local time.
 */
#include "platform/Clock.h"

#include <optional>

namespace {
std::optional<QDateTime>& Fixed() {
    static std::optional<QDateTime> fixed;
    return fixed;
}
}  // namespace

namespace platform_clock {
QDateTime Now() {
    return Fixed() ? *Fixed() : QDateTime::currentDateTime();
}
void SetFixed(const QDateTime& fixed) {
    Fixed() = fixed;
}
void Reset() {
    Fixed().reset();
}
}  // namespace platform_clock

/*
 * Builds a fixed reading whose time, raw fields and displayed value all derive from the two
 * arguments, so equal arguments give equal states.
 */
#include "tests/remote/PublishedState.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

RemoteState StateOfSample(long long number, double tank) {
    RemoteState state;
    state.sample = number;
    state.hasSample = true;
    state.time = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)).addSecs(number);
    state.seconds = static_cast<int>(number);
    state.raw.Time = static_cast<int>(number);
    // Counted in sixteenths, with any finer fraction cut off: 20.5 becomes 328.
    state.raw.TankTemp = static_cast<std::int16_t>(tank * 16);
    state.link = QStringLiteral("ok");
    state.state = QStringLiteral("Норма");
    state.status = QStringLiteral("normal");
    state.values = {
        {1, QStringLiteral("Тбак"), QStringLiteral("#000000"), tank, QStringLiteral("°C")}};
    return state;
}

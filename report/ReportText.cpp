/*
 * Turns times, numbers and plain text into the strings the reports print; a number that is not
 * finite or a time that is not valid becomes a dash.
 */
#include "report/ReportText.h"

#include <cmath>

namespace report_text {

namespace {

const QString kNone = QStringLiteral("—");

}  // namespace

QString Duration(double seconds) {
    if (!std::isfinite(seconds))
        return kNone;
    // Rounded before it is split, so 59.6 becomes 60 and reads 0:01:00, not 0:00:60.
    const long long whole = std::llround(std::fabs(seconds));
    const QString text = QStringLiteral("%1:%2:%3")
                             .arg(whole / 3600)
                             .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(whole % 60, 2, 10, QLatin1Char('0'));
    // The sign goes by the rounded value: -61 reads -0:01:01, but -0.4 reads 0:00:00.
    return seconds < 0 && whole > 0 ? QStringLiteral("-") + text : text;
}

QString WallTime(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : kNone;
}

QString ClockTime(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : kNone;
}

QString Number(double value) {
    return std::isfinite(value) ? QString::number(value, 'f', 2) : kNone;
}

QString Html(const QString& text) {
    return text.toHtmlEscaped();
}

}  // namespace report_text

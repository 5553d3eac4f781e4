/*
 * Converts numbers to text and back without depending on the process's locale. Formatting goes
 * through std::to_chars, by way of CFormat where a precision is given. Real numbers are first
 * matched against the shared kNumber pattern, anchored to the whole text for ParseBound and to its
 * start for the leading-number functions, and then converted by ToFinite. LeadingInteger has its
 * own pattern and adds up the digits itself, clamping as it goes.
 */
#include "pagelogic/FormNumbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Decimal numbers only: no locale, no group separators, no "inf" or hex.
const QString kNumber = QStringLiteral(R"([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)");

// Syntax alone does not bound the size: "1e400" matches the pattern, and this is where it is
// turned away.
std::optional<double> ToFinite(const QString& number) {
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// printf's conversions in the C locale, whatever locale the process runs in:
// "%.{precision}g" or "%{width}.{precision}f".
QString CFormat(double value, std::chars_format format, int precision, int width) {
    // Room for the longest fixed result, a sign, 309 digits and the point, with up to 89 decimals;
    // a larger precision needs a larger buffer.
    char text[400];
    const auto result = std::to_chars(std::begin(text), std::end(text), value, format, precision);
    // to_chars writes no terminator, so the length comes from the returned pointer.
    const QString digits = QString::fromLatin1(text, result.ptr - text);
    return digits.rightJustified(width, QLatin1Char(' '));
}

}  // namespace

namespace form_numbers {

QString FormatBound(double value) {
    return CFormat(value, std::chars_format::general, 15, 0);
}

QString FormatFloat(float value) {
    char text[64];
    // The float overload matters: widened to double first, 0.081f would print its extra digits.
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return QString::fromLatin1(text, result.ptr - text);
}

QString FormatFixed(double value, int decimals, int width) {
    return CFormat(value, std::chars_format::fixed, decimals, width);
}

QString FormatInteger(int value) {
    return QString::number(value);
}

std::optional<double> ParseBound(const QString& text) {
    // `\z` is the very end of the text, whereas `$` would also match before a final newline.
    static const QRegularExpression whole(QStringLiteral(R"(^[ \t]*(%1)[ \t]*\z)").arg(kNumber));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return ToFinite(m.captured(1));
}

double LeadingReal(const QString& text) {
    static const QRegularExpression leading(QStringLiteral(R"(^[ \t\n\v\f\r]*(%1))").arg(kNumber));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0.0;
    // "12.5abc" gives 12.5 and "5e" gives 5, as an incomplete exponent is left out of the match. A
    // number that does not fit gives 0, which LeadingOverflows lets a caller tell from a typed 0.
    return ToFinite(m.captured(1)).value_or(0.0);
}

bool LeadingOverflows(const QString& text) {
    static const QRegularExpression leading(QStringLiteral(R"(^[ \t\n\v\f\r]*(%1))").arg(kNumber));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() && !ToFinite(m.captured(1));
}

int LeadingInteger(const QString& text) {
    static const QRegularExpression leading(QStringLiteral(R"(^[ \t\n\v\f\r]*([+-]?)([0-9]+))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    const bool negative = m.captured(1) == QLatin1String("-");
    long long magnitude = 0;
    // One more than the largest int, so that -2147483648 can still be formed; a positive value is
    // brought back to 2147483647 by the clamp below.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (QChar c : m.capturedView(2)) {
        // Capping at each digit keeps a text of any length from overflowing the long long.
        magnitude = std::min(kLimit, magnitude * 10 + (c.unicode() - u'0'));
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace form_numbers

/*
 * Turns the text of an edit box into a checked value or a message for the operator. The strict
 * checks want the whole text to be a number and rest on strtoll, a digit loop or
 * form_numbers::ParseBound. The set-point conversions take just the leading number and then test
 * the resulting 16-bit count. RecordText does the same service for names and formats, by length
 * and by character. Range tests are made in a wider type before narrowing, so an oversized entry
 * is refused and does not wrap.
 */
#include "pagelogic/FieldExchange.h"

#include "model/Conversions.h"
#include "pagelogic/FormNumbers.h"
#include "platform/Cp1251.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace field_exchange {

namespace {
// Needs a terminated string: the final '\0' is no blank and ends the loop.
const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

bool OnlyBlanksLeft(const char* p) {
    return *SkipBlanks(p) == '\0';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The limits of a 16-bit count, kept as doubles so that a result can be compared before it is
// cast; casting an out-of-range double is undefined.
constexpr double kCountMin = -32768.0;
constexpr double kCountMax = 32767.0;

// A limit shown to the operator: rounded to four decimals toward the inside of
// the range, so that typing the limit itself is accepted.
QString InwardLimit(double value, bool isMin) {
    // A lower limit goes up and an upper one down: 0.12345 becomes 0.1235 as a minimum and 0.1234
    // as a maximum. The 1e-6 slack stops rounding noise in the product from moving a limit that
    // already has four decimals by a whole step.
    const double scaled = value * 10000.0;
    const double inward = (isMin ? std::ceil(scaled - 1e-6) : std::floor(scaled + 1e-6)) / 10000.0;
    // Comparing with zero also catches negative zero, which would otherwise be shown as "-0".
    return QString::number(inward == 0.0 ? 0.0 : inward, 'g', 15);
}

// "nan", "inf" or "infinity" with an optional sign, after blanks.
bool StartsNonFinite(const QString& text) {
    QString t = text.trimmed().toLower();
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        t.remove(0, 1);
    return t.startsWith(QLatin1String("nan")) || t.startsWith(QLatin1String("inf"));
}

// The leading-number rule for a set-point that becomes a count: nothing when
// the text starts with a number that is not finite.
std::optional<double> LeadingFinite(const QString& text) {
    // LeadingReal gives 0 both for a text without a number and for one too large, so the overflow
    // has to be caught before it is called. An empty text still yields 0.
    if (StartsNonFinite(text) || form_numbers::LeadingOverflows(text))
        return std::nullopt;
    return form_numbers::LeadingReal(text);
}

template <typename T>
Checked<T> OutsideRange(double lo, double hi) {
    // With a negative ADC scale the lowest count has the highest shown value, so the limits can
    // arrive reversed.
    if (lo > hi)
        std::swap(lo, hi);
    return {std::nullopt, QStringLiteral("Please enter a number between %1 and %2.")
                              .arg(InwardLimit(lo, true), InwardLimit(hi, false))};
}
}  // namespace

Checked<long long> Integer(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* begin = SkipBlanks(bytes.constData());
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // An unmoved `end` means no digits were found, and the blank test refuses "12abc" while
    // letting "12 " pass.
    if (end == begin || errno == ERANGE || !OnlyBlanksLeft(end))
        return {std::nullopt, QStringLiteral("Please enter an integer.")};
    return {value, {}};
}

Checked<int> IntegerInRange(const QString& text, int min, int max) {
    const Checked<long long> whole = Integer(text);
    if (!whole.Ok())
        return {std::nullopt, whole.message};
    // Compared as long long, since 4294967297 cast to int first would commonly turn into 1 and
    // pass.
    if (*whole.value < min || *whole.value > max)
        return {std::nullopt,
                QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max)};
    return {static_cast<int>(*whole.value), {}};
}

Checked<int> PositiveInteger(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* begin = SkipBlanks(bytes.constData());
    const char* end = begin;
    long long value = 0;
    // Stopping once the value exceeds INT32_MAX keeps the multiplication from overflowing on long
    // input; the test after the loop then refuses it. A sign is no digit, so "+5" is refused as
    // well, while "0" is accepted.
    while (IsDigit(*end) && value <= INT32_MAX) {
        value = value * 10 + (*end - '0');
        ++end;
    }
    if (end == begin || value > INT32_MAX || !OnlyBlanksLeft(end))
        return {std::nullopt, QStringLiteral("Please enter a positive integer.")};
    return {static_cast<int>(value), {}};
}

Checked<int> UnsignedInRange(const QString& text, int min, int max) {
    const QString trimmed = text.trimmed();
    const Checked<long long> whole = Integer(text);
    // The sign is tested in the text because "-0" parses to 0 and would pass a range test; "+5" is
    // accepted.
    if (!whole.Ok() || trimmed.startsWith(QLatin1Char('-')))
        return {std::nullopt, QStringLiteral("Please enter a positive integer.")};
    return IntegerInRange(text, min, max);
}

Checked<double> Number(const QString& text) {
    const std::optional<double> value = form_numbers::ParseBound(text);
    if (!value)
        return {std::nullopt, QStringLiteral("Please enter a number.")};
    return {*value, {}};
}

Checked<int> IntegerIn(const QString& text, setting_ranges::Range range) {
    return IntegerInRange(text, range.min, range.max);
}

Checked<float> UnitFloat(const QString& text, const QString& label) {
    const std::optional<double> value = form_numbers::ParseBound(text);
    if (value && setting_ranges::FitsFloat(*value))
        return {static_cast<float>(*value), {}};
    // ParseBound fails both for a non-number and for one beyond a double. "abc" gets the plain
    // message here, while "1e400" and "nan" go on to the range message, as does "1e40", which
    // parses but does not fit a float.
    if (!value && !StartsNonFinite(text) && !form_numbers::LeadingOverflows(text))
        return {std::nullopt, QStringLiteral("Please enter a number.")};
    return {std::nullopt,
            QCoreApplication::translate("field_exchange",
                                        "Поле «%1»: введите число от -3.40282e+38 до 3.40282e+38.")
                .arg(label)};
}

double LeadingNumber(const QString& text) {
    return form_numbers::LeadingReal(text);
}

int LeadingInteger(const QString& text) {
    return form_numbers::LeadingInteger(text);
}

QString Double15(double value) {
    return QString::number(value, 'g', 15);
}

QString FloatText(float value) {
    return form_numbers::FormatFloat(value);
}

Checked<QString> RecordText(const QString& text, const QString& label, int maxChars) {
    // The limit counts UTF-16 code units. If unit 30 is the first half of a pair and more text
    // follows, 29 units are kept.
    qsizetype kept = std::min<qsizetype>(text.size(), maxChars);
    // Never half of a character that takes two code units.
    if (kept > 0 && kept < text.size() && text[kept - 1].isHighSurrogate())
        --kept;
    const QString cut = text.left(kept);
    // Just the kept part is examined, so an unsuitable character beyond the cut causes no refusal.
    for (qsizetype i = 0; i < cut.size(); ++i) {
        const char16_t code = cut[i].unicode();
        const bool control = code < 0x20 || code == 0x7F;
        if (!control && cp1251::FirstUnencodable(QString(cut[i])) < 0)
            continue;
        // Units are tested one at a time, so a surrogate pair fails at its first half; both halves
        // are then put in the message to show the real character. A control character is shown by
        // code, a tab as U+0009.
        const bool pair = cut[i].isHighSurrogate() && i + 1 < cut.size();
        const QString shown = control ? QStringLiteral("U+%1").arg(int{code}, 4, 16, QChar('0'))
                                      : cut.mid(i, pair ? 2 : 1);
        return {std::nullopt, QCoreApplication::translate(
                                  "field_exchange",
                                  "Поле «%1»: символ «%2» не может быть сохранён. Допустимы только "
                                  "буквы, цифры и знаки кодировки Windows-1251.")
                                  .arg(label, shown)};
    }
    return {cut, {}};
}

QString Fixed(double value, int decimals, int width) {
    return form_numbers::FormatFixed(value, decimals, width);
}

Checked<std::int16_t> TemperatureCount(const QString& text) {
    // "25.3" gives 404.8 + 0.5 = 405.3, so count 405. A missing value becomes infinity, which the
    // range test below turns into the usual refusal.
    const double count = std::trunc(LeadingFinite(text).value_or(HUGE_VAL) * 16.0 + 0.5);
    if (count < kCountMin || count > kCountMax)
        return OutsideRange<std::int16_t>(TempShown(INT16_MIN), TempShown(INT16_MAX));
    return {static_cast<std::int16_t>(count), {}};
}

Checked<std::int16_t> AdcCount(const QString& text, std::int16_t offset, float scale) {
    const double value = LeadingFinite(text).value_or(HUGE_VAL);
    // Handled before the division, which a zero scale would make infinite or NaN.
    if (scale == 0.0f && std::isfinite(value))
        return {offset, {}};
    // With scale 0.5 and offset 100, "10" gives 20 + 100 + 0.5 = 120.5, so count 120.
    const double count = std::trunc(value / static_cast<double>(scale) + offset + 0.5);
    // The finiteness test is needed for NaN, which compares false with both limits.
    if (!std::isfinite(count) || count < kCountMin || count > kCountMax)
        return OutsideRange<std::int16_t>(AdcShown(INT16_MIN, offset, scale),
                                          AdcShown(INT16_MAX, offset, scale));
    return {static_cast<std::int16_t>(count), {}};
}

}  // namespace field_exchange

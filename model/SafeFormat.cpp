/*
 * Formats one number with a user-edited text by parsing that text and rebuilding its conversion,
 * so snprintf receives only a specification assembled here. Parse splits the text into a literal
 * prefix, the specification and a literal suffix, or returns nothing. FormatInteger and FormatReal
 * parse for their own value kind and pass the result to Render, which prints the number and joins
 * the pieces. Accepts runs the same parser, so its answer agrees with what the formatters will
 * parse. Empty text is handled before parsing, because Parse refuses text without a conversion.
 */
#include "model/SafeFormat.h"

#include <locale.h>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

namespace safe_format {
namespace {

constexpr int kMaxDigits = 2;
// Enough for the longest accepted conversion: "%+99.99f" of the largest double
// needs 1 + 309 + 1 + 99 characters.
constexpr std::size_t kBufferSize = 512;

// The parts of one accepted format: "T=%5.1f C" gives the prefix "T=", the spec "%5.1f" and the
// suffix " C".
struct Conversion {
    QString prefix;
    QString suffix;
    std::string spec;  // rebuilt from the validated parts only
    char conversion = 0;
};

bool IsIntegerConversion(char c) {
    return c == 'd' || c == 'i';
}
bool IsRealConversion(char c) {
    return c == 'f' || c == 'F' || c == 'e' || c == 'E' || c == 'g' || c == 'G';
}

// Takes ASCII digits only, which keeps the narrowing to char in ReadDigits lossless.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads at most kMaxDigits decimal digits at `i`; false when there are more.
bool ReadDigits(const QString& text, qsizetype& i, std::string& out) {
    // Finding no digits is also a success, since width and precision may be absent; "123" fails at
    // its third digit.
    int count = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (++count > kMaxDigits)
            return false;
        out += static_cast<char>(text[i].unicode());
        ++i;
    }
    return true;
}

std::optional<Conversion> Parse(const QString& format, ValueKind kind) {
    if (format.size() > kMaxFormatLength)
        return std::nullopt;
    Conversion result;
    // Plain characters go to the prefix until the conversion has been parsed, then to the suffix.
    QString* literal = &result.prefix;
    bool seen = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format[i++];
        if (c != QLatin1Char('%')) {
            literal->append(c);
            continue;
        }
        if (i >= n)
            return std::nullopt;  // a lone '%' at the end
        if (format[i] == QLatin1Char('%')) {
            literal->append(QLatin1Char('%'));
            ++i;
            continue;
        }
        if (seen)
            return std::nullopt;  // a second conversion
        seen = true;

        bool minus = false, plus = false, space = false, alt = false, zero = false;
        while (i < n) {
            const char16_t flag = format[i].unicode();
            if (flag == u'-') {
                minus = true;
            } else if (flag == u'+') {
                plus = true;
            } else if (flag == u' ') {
                space = true;
            } else if (flag == u'#') {
                alt = true;
            } else if (flag == u'0') {
                zero = true;
            } else {
                break;
            }
            ++i;
        }
        // Each flag is written at most once and in a fixed order, so a long run of repeated flags
        // cannot lengthen the spec.
        std::string spec = "%";
        if (minus)
            spec += '-';
        if (plus)
            spec += '+';
        if (space)
            spec += ' ';
        if (alt)
            spec += '#';
        if (zero)
            spec += '0';
        // Leading zeros were already consumed as flags, so "%007d" arrives here with just the 7
        // and passes.
        if (!ReadDigits(format, i, spec))
            return std::nullopt;
        if (i < n && format[i] == QLatin1Char('.')) {
            spec += '.';
            ++i;
            if (!ReadDigits(format, i, spec))
                return std::nullopt;
        }
        if (i >= n)
            return std::nullopt;
        const char16_t conv = format[i++].unicode();
        // Must precede the narrowing: U+0164 cut to its low byte would pass as 'd'.
        if (conv > 0x7F)
            return std::nullopt;
        const char c8 = static_cast<char>(conv);
        const bool fits =
            kind == ValueKind::Real ? IsRealConversion(c8) : IsIntegerConversion(c8) && !alt;
        if (!fits)
            return std::nullopt;  // n, s, *, $, l, h, x, ... or the wrong kind
        spec += c8;
        result.spec = std::move(spec);
        result.conversion = c8;
        literal = &result.suffix;
    }
    if (!seen)
        return std::nullopt;
    return result;
}

// printf in the C locale whatever the process locale is, so that the decimal
// point is always '.'.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// T must match the parsed kind, int for Integer and double for Real, because snprintf reads its
// argument according to the conversion letter.
template <typename T>
QString Render(const Conversion& conv, T value) {
    char buffer[kBufferSize];
    // uselocale affects the calling thread alone; the previous locale is put back before any
    // return.
    const locale_t previous = uselocale(CLocale());
    const int written = std::snprintf(buffer, sizeof buffer, conv.spec.c_str(), value);
    uselocale(previous);
    // snprintf returns the full length without the terminator, so a result equal to the buffer
    // size already means truncated output.
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer) {
        return QString::fromLatin1(kRefused);
    }
    return conv.prefix + QString::fromLatin1(buffer, written) + conv.suffix;
}

}  // namespace

bool Accepts(const QString& format, ValueKind kind) {
    return format.isEmpty() || Parse(format, kind).has_value();
}

QString FormatInteger(const QString& format, std::int32_t value) {
    if (format.isEmpty())
        return QString();
    const std::optional<Conversion> conv = Parse(format, ValueKind::Integer);
    if (!conv)
        return QString::fromLatin1(kRefused);
    return Render(*conv, static_cast<int>(value));
}

QString FormatReal(const QString& format, double value) {
    if (format.isEmpty())
        return QString();
    const std::optional<Conversion> conv = Parse(format, ValueKind::Real);
    if (!conv)
        return QString::fromLatin1(kRefused);
    return Render(*conv, value);
}

}  // namespace safe_format

// A column format comes from the settings file, so it is outside input. The
// formatter must accept exactly the formats its grammar allows (checked here
// against a regular expression of that grammar), refuse the rest with "#ERR",
// and render an accepted one as its literal text around the value, the
// integer reading back as itself.
#include "fuzz/FuzzCheck.h"
#include "model/SafeFormat.h"
#include "platform/Cp1251.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using fuzz::Check;
using safe_format::ValueKind;

namespace {

const QString kLiteral = QStringLiteral("((?:[^%]|%%)*)");

QRegularExpression Grammar(ValueKind kind) {
    const QString conversion = kind == ValueKind::Integer
                                   ? QStringLiteral("%[-+ 0]*\\d{0,2}(?:\\.\\d{0,2})?[di]")
                                   : QStringLiteral("%[-+ #0]*\\d{0,2}(?:\\.\\d{0,2})?[fFeEgG]");
    return QRegularExpression(
        QStringLiteral("\\A") + kLiteral + conversion + kLiteral + QStringLiteral("\\z"),
        QRegularExpression::DotMatchesEverythingOption);
}

QString Unescape(QString literal) {
    return literal.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The number as rendered, without the literal text around it.
QString Middle(const QString& result, const QString& prefix, const QString& suffix) {
    Check(result.size() >= prefix.size() + suffix.size());
    Check(result.startsWith(prefix) && result.endsWith(suffix));
    return result.mid(prefix.size(), result.size() - prefix.size() - suffix.size());
}

void CheckOne(const QString& format, ValueKind kind, std::int32_t integer, double real) {
    const QString result = kind == ValueKind::Integer ? safe_format::FormatInteger(format, integer)
                                                      : safe_format::FormatReal(format, real);
    if (format.isEmpty()) {
        Check(safe_format::Accepts(format, kind) && result.isEmpty());
        return;
    }
    static const QRegularExpression integerGrammar = Grammar(ValueKind::Integer);
    static const QRegularExpression realGrammar = Grammar(ValueKind::Real);
    const QRegularExpressionMatch match =
        (kind == ValueKind::Integer ? integerGrammar : realGrammar).match(format);
    const bool expected = match.hasMatch() && format.size() <= safe_format::kMaxFormatLength;
    Check(safe_format::Accepts(format, kind) == expected);
    if (!expected) {
        Check(result == QLatin1String(safe_format::kRefused));
        return;
    }
    const QString number = Middle(result, Unescape(match.captured(1)), Unescape(match.captured(2)));
    // "%+99.99f" of the largest double is the longest a number can be.
    Check(number.size() <= 410);
    const QByteArray text = number.trimmed().toLatin1();
    char* end = nullptr;
    if (kind == ValueKind::Integer) {
        Check(std::strtoll(text.constData(), &end, 10) == integer);
        // A precision of zero prints no digit for zero ("%+.0d" gives "+").
        if (end == text.constData() && integer == 0)
            end = const_cast<char*>(text.constData()) + std::strspn(text.constData(), "+");
    } else {
        const double back = std::strtod(text.constData(), &end);
        Check(std::isnan(back) == std::isnan(real));
        if (!std::isnan(real))
            Check(back == 0.0 || std::signbit(back) == std::signbit(real));
    }
    Check(end != nullptr && *end == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 13)
        return 0;
    std::uint32_t integerBits = 0;
    std::uint64_t realBits = 0;
    std::memcpy(&integerBits, data + 1, sizeof integerBits);
    std::memcpy(&realBits, data + 5, sizeof realBits);
    const auto integer = static_cast<std::int32_t>(integerBits);
    const double real = std::bit_cast<double>(realBits);

    // As a stored column holds it (Windows-1251), or as any text at all.
    const char* rest = reinterpret_cast<const char*>(data + 13);
    const qsizetype restSize = static_cast<qsizetype>(size - 13);
    const QString format = (data[0] & 1) != 0 ? QString::fromUtf8(rest, restSize)
                                              : cp1251::Decode(QByteArray(rest, restSize));
    CheckOne(format, ValueKind::Integer, integer, real);
    CheckOne(format, ValueKind::Real, integer, real);
    return 0;
}

/*
 * Checks the filter that lets a printf-style format string be applied to one integer or one real
 * value. A table pairs each format with its exact output or with #ERR, and one loop runs every row
 * through both the formatting functions and Accepts, which must agree. Separate tests measure the
 * limits: the longest format taken and the longest text a conversion can produce. The rule behind
 * the table is that a format is either empty or has exactly one conversion matching the kind of
 * the value, with plain text around it.
 */
#include "model/SafeFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using safe_format::ValueKind;

// The kind selects the function under test as well as the expected verdict: "%d" is good for an
// integer and refused for a real.
struct FormatCase {
    const char16_t* format;
    ValueKind kind;
    // A double holds every 32-bit integer exactly, so one field serves both kinds, even for
    // -2147483648.
    double value;  // an integer value for ValueKind::Integer
    const char16_t* expected;
};

constexpr char16_t kErr[] = u"#ERR";

// In the accepted rows "%%" is plain text and does not count as a conversion, so "100%% %d%%"
// passes while "%%" alone is refused for having none. The flag # is taken for reals and refused
// for integers. Width and precision have at most two digits each, which bounds the output and
// keeps a number such as 2147483648 from ever being used as a width. An accepted width is a
// minimum: "%3d" writes 1000 in full.
const FormatCase kCases[] = {
    // Integers.
    {u"%5d", ValueKind::Integer, 42, u"   42"},
    {u"%6d", ValueKind::Integer, -7, u"    -7"},
    {u"%3d", ValueKind::Integer, 1000, u"1000"},  // never cut
    {u"%1d", ValueKind::Integer, 1, u"1"},
    {u"%i", ValueKind::Integer, -3, u"-3"},
    {u"%-5d|", ValueKind::Integer, 42, u"42   |"},
    {u"%+d", ValueKind::Integer, 5, u"+5"},
    {u"% d", ValueKind::Integer, 5, u" 5"},
    {u"%05d", ValueKind::Integer, -42, u"-0042"},
    {u"%-05d|", ValueKind::Integer, 42, u"42   |"},
    {u"%.3d", ValueKind::Integer, 7, u"007"},
    {u"%d", ValueKind::Integer, -2147483648.0, u"-2147483648"},
    {u"t=%d с", ValueKind::Integer, 12, u"t=12 с"},
    {u"100%% %d%%", ValueKind::Integer, 5, u"100% 5%"},
    // A conversion of the other kind is refused both ways.
    {u"%6.2f", ValueKind::Integer, 5, kErr},
    {u"%e", ValueKind::Integer, 100, kErr},
    // Reals.
    {u"%6.2f", ValueKind::Real, 10.0, u" 10.00"},
    {u"%6.2f", ValueKind::Real, -12.5, u"-12.50"},
    {u"%7.1f", ValueKind::Real, 1.0, u"    1.0"},
    {u"%7.2f", ValueKind::Real, 100.0, u" 100.00"},
    {u"%F", ValueKind::Real, 1.5, u"1.500000"},
    {u"%f", ValueKind::Real, std::numeric_limits<double>::infinity(), u"inf"},
    {u"%e", ValueKind::Real, 1234.5, u"1.234500e+03"},
    {u"%E", ValueKind::Real, 1234.5, u"1.234500E+03"},
    {u"%g", ValueKind::Real, 0.0001, u"0.0001"},
    {u"%G", ValueKind::Real, 1e-10, u"1E-10"},
    {u"%#.0f", ValueKind::Real, 3.0, u"3."},
    {u"%.f", ValueKind::Real, 2.75, u"3"},
    {u"%+08.3f", ValueKind::Real, 3.14159, u"+003.142"},
    {u"%-8.1e|", ValueKind::Real, 0.5, u"5.0e-01 |"},
    {u"Т=%5.1f°", ValueKind::Real, 36.6, u"Т= 36.6°"},
    // Empty: an empty cell.
    {u"", ValueKind::Integer, 1, u""},
    {u"", ValueKind::Real, 1, u""},
    // Conversions that would read or write something other than the value.
    {u"%n", ValueKind::Integer, 1, kErr},
    {u"%s", ValueKind::Integer, 1, kErr},
    {u"%s", ValueKind::Real, 1, kErr},
    {u"%p", ValueKind::Integer, 1, kErr},
    {u"%c", ValueKind::Integer, 65, kErr},
    {u"%x", ValueKind::Integer, 1, kErr},
    {u"%u", ValueKind::Integer, 1, kErr},
    {u"%o", ValueKind::Integer, 1, kErr},
    {u"%a", ValueKind::Real, 1, kErr},
    {u"%C", ValueKind::Integer, 1, kErr},
    {u"%S", ValueKind::Integer, 1, kErr},
    {u"%m", ValueKind::Integer, 1, kErr},
    {u"%*d", ValueKind::Integer, 1, kErr},
    {u"%.*f", ValueKind::Real, 1, kErr},
    {u"%1$d", ValueKind::Integer, 1, kErr},
    {u"%2$*1$d", ValueKind::Integer, 1, kErr},
    // Length modifiers.
    {u"%ld", ValueKind::Integer, 1, kErr},
    {u"%lld", ValueKind::Integer, 1, kErr},
    {u"%hd", ValueKind::Integer, 1, kErr},
    {u"%hhd", ValueKind::Integer, 1, kErr},
    {u"%qd", ValueKind::Integer, 1, kErr},
    {u"%jd", ValueKind::Integer, 1, kErr},
    {u"%zd", ValueKind::Integer, 1, kErr},
    {u"%td", ValueKind::Integer, 1, kErr},
    {u"%I64d", ValueKind::Integer, 1, kErr},
    {u"%lf", ValueKind::Real, 1, kErr},
    {u"%Lf", ValueKind::Real, 1, kErr},
    // Flags that printf leaves undefined here, or that are not offered.
    {u"%#d", ValueKind::Integer, 1, kErr},
    {u"%'d", ValueKind::Integer, 1000, kErr},
    // Wrong kind: a real is not squeezed into an integer conversion.
    {u"%d", ValueKind::Real, 1.5, kErr},
    {u"%5i", ValueKind::Real, 1.5, kErr},
    // Not exactly one conversion.
    {u"%d%d", ValueKind::Integer, 1, kErr},
    {u"%d %f", ValueKind::Integer, 1, kErr},
    {u"%6.2f%6.2f", ValueKind::Real, 1, kErr},
    {u"abc", ValueKind::Integer, 1, kErr},
    {u"%%", ValueKind::Integer, 1, kErr},
    {u" ", ValueKind::Real, 1, kErr},
    // Dangling or malformed conversions.
    {u"%", ValueKind::Integer, 1, kErr},
    {u"%5d%", ValueKind::Integer, 1, kErr},
    {u"%-", ValueKind::Integer, 1, kErr},
    {u"%5", ValueKind::Integer, 1, kErr},
    {u"%5.", ValueKind::Real, 1, kErr},
    {u"%Д", ValueKind::Integer, 1, kErr},
    {u"%5.2.1f", ValueKind::Real, 1, kErr},
    // Widths and precisions of more than two digits.
    {u"%100d", ValueKind::Integer, 1, kErr},
    {u"%-100d", ValueKind::Integer, 1, kErr},
    {u"%.100f", ValueKind::Real, 1, kErr},
    {u"%5.123f", ValueKind::Real, 1, kErr},
    {u"%2147483648d", ValueKind::Integer, 1, kErr},
    {u"%.999999999f", ValueKind::Real, 1, kErr},
};

// Sends the case to the function for its kind; the cast restores the integer that the table keeps
// as a double.
QString Apply(const FormatCase& c) {
    const QString format = QString::fromUtf16(c.format);
    return c.kind == ValueKind::Integer
               ? safe_format::FormatInteger(format, static_cast<std::int32_t>(c.value))
               : safe_format::FormatReal(format, c.value);
}

TEST(SafeFormat, GoodAndHostileFormats) {
    for (const FormatCase& c : kCases) {
        const QString format = QString::fromUtf16(c.format);
        // Names the format and the kind in a failure, since the same format can occur with both
        // kinds.
        SCOPED_TRACE(format.toStdString() + (c.kind == ValueKind::Real ? " real" : " integer"));
        const QString expected = QString::fromUtf16(c.expected);
        EXPECT_EQ(Apply(c), expected);
        // The verdict is derived from the expected text, so no accepted row may have #ERR as its
        // real output. An empty format counts as accepted and gives an empty string.
        EXPECT_EQ(safe_format::Accepts(format, c.kind), expected != QString::fromUtf16(kErr));
    }
}

TEST(SafeFormat, FormatLengthIsBounded) {
    // The two characters of "%d" bring the length to exactly kMaxFormatLength, which is still
    // accepted; one more x in front is refused.
    const QString longest = QString(safe_format::kMaxFormatLength - 2, QLatin1Char('x')) + "%d";
    // Everything but the closing "%d" must come through unchanged, followed by the value.
    EXPECT_EQ(safe_format::FormatInteger(longest, 7), longest.left(longest.size() - 2) + "7");
    EXPECT_EQ(safe_format::FormatInteger(QLatin1Char('x') + longest, 7), "#ERR");
}

// 99 is the largest width and precision the filter lets through, so any buffer behind these
// functions must hold such results without cutting them. For the width, 97 spaces and two digits
// make 99; for the precision, the 5 and 98 zeros make 99 decimals.
TEST(SafeFormat, WidestConversionsAreWrittenWhole) {
    EXPECT_EQ(safe_format::FormatInteger("%99d", 42), QString(97, QLatin1Char(' ')) + "42");
    EXPECT_EQ(safe_format::FormatReal("%.99f", 0.5), "0.5" + QString(98, QLatin1Char('0')));
    const QString huge = safe_format::FormatReal("%+99.99f", std::numeric_limits<double>::max());
    EXPECT_TRUE(huge.startsWith("+17976931348623157"));
    // A sign, the 309 digits of the largest double, the point and 99 decimals: 410 characters. The
    // width of 99 adds nothing, because the number is already longer.
    EXPECT_EQ(huge.size(), 1 + 309 + 1 + 99);
}

}  // namespace

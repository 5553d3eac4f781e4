/*
 * Checks the conversions between numbers and the texts of form fields. Formatting comes as
 * fifteen-digit bounds, fixed two-decimal texts and shortest float texts. Parsing comes in a
 * strict form, which rejects a text that is not wholly a number, and a lenient one, which reads
 * the leading number and falls back to 0.
 */
#include "pagelogic/FormNumbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormNumbers, BoundNumbersAreWrittenWithFifteenDigits) {
    EXPECT_EQ(form_numbers::FormatBound(31.25), QStringLiteral("31.25"));
    // Widening 0.081f to double exposes its rounding error, and fifteen digits are enough to show
    // it: 459 times the widened value is not 37.179.
    EXPECT_EQ(form_numbers::FormatBound((500 - 41) * static_cast<double>(0.081f)),
              QStringLiteral("37.1790001094341"));
    EXPECT_EQ(form_numbers::FormatBound(510.0), QStringLiteral("510"));
    EXPECT_EQ(form_numbers::FormatBound(-0.4375), QStringLiteral("-0.4375"));
    // Fixed texts are padded to six characters, but a longer number such as -123.46 is not cut.
    EXPECT_EQ(form_numbers::FormatFixed(21.875), QStringLiteral(" 21.88"));
    EXPECT_EQ(form_numbers::FormatFixed(-123.456), QStringLiteral("-123.46"));
}

// A stored float is shown as the shortest text that reads back as the same
// float: no noise of its double widening.
TEST(FormNumbers, AFloatIsShownAsItsShortestText) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.081f, "0.081"},
        {0.1f, "0.1"},
        {static_cast<float>((500 - 41) * static_cast<double>(0.081f)), "37.179"},
        {10.0f, "10"},
        {-0.4375f, "-0.4375"},
        {0.0f, "0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {16777217.0f, "16777216"},
    };
    // Narrowing the product 459 * 0.081f back to float gives plain "37.179". The literal 16777217
    // is 2^24 + 1, which a float cannot hold, so it is already 16777216 before formatting.
    for (const auto& c : cases) {
        const QString text = form_numbers::FormatFloat(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(text.toFloat(), c.value) << c.text;
    }
}

TEST(FormNumbers, TheBoundCheckTakesOnlyAWholeNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"31.27", 31.27}, {" -1.3\t", -1.3}, {"5e2", 500.0}, {".5", 0.5}, {"1.", 1.0},
        {"+7", 7.0},      {"", {}},          {"  ", {}},     {"1,5", {}}, {"1.5.", {}},
        {"12abc", {}},    {"abc", {}},       {"inf", {}},    {"nan", {}}, {"1e999", {}},
        {"0x1A", {}},     {"1 2", {}},       {"--", {}},     {"٣", {}},   {"5e", {}},
    };
    // Surrounding blanks are accepted, but a decimal comma, trailing text, hexadecimal, non-Latin
    // digits, infinities and overflow all give no value.
    for (const auto& c : cases) {
        EXPECT_EQ(form_numbers::ParseBound(QString::fromUtf8(c.text)), c.value)
            << '"' << c.text << '"';
    }
}

TEST(FormNumbers, SetPointTextsReadTheirLeadingNumber) {
    const struct {
        const char* text;
        double real;
        int integer;
    } cases[] = {
        {"12", 12.0, 12},
        {" 31.25", 31.25, 31},
        {"7.9x", 7.9, 7},
        {"-3", -3.0, -3},
        {"abc", 0.0, 0},
        {"", 0.0, 0},
        {"--", 0.0, 0},
        {"1e3", 1000.0, 1},
        {"1e999", 0.0, 1},
        {"99999999999", 99999999999.0, std::numeric_limits<int>::max()},
        {"-99999999999", -99999999999.0, std::numeric_limits<int>::min()},
    };
    // The two readers stop at different places: "1e3" is 1000 as a real, but the integer reader
    // ends at the "e" and gives 1. An overflowing real becomes 0, whereas an overflowing integer
    // is clamped to the limit of its sign.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(form_numbers::LeadingReal(c.text), c.real) << c.text;
        EXPECT_EQ(form_numbers::LeadingInteger(c.text), c.integer) << c.text;
    }
}

}  // namespace

/*
 * Turns one log field's text into a double. Blanks are cut from both ends, then a short plain
 * decimal is worked out with integers and one division. What that path declines goes on to
 * std::from_chars, so its refusal is not yet an error.
 */
#include "files/LogNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMostDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-ddd.ddd" of at most 15 digits: their whole number and the power of ten
// below it are both doubles exactly, so one division rounds correctly and
// gives what from_chars gives. False for anything else.
bool ParseShort(std::string_view text, double& value) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    // Both parts gather into one whole number: "-12.50" gives digits 1250 and decimals 2, and 1250
    // / 100 negated is -12.5.
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    const std::size_t wholeBegin = i;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++count)
        digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (i == wholeBegin)
        return false;
    if (i < text.size()) {
        if (text[i] != '.')
            return false;
        const std::size_t fractionBegin = ++i;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++count, ++decimals)
            digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (i == fractionBegin || i != text.size())
            return false;
    }
    // A very long field may have wrapped the unsigned digits by now, which is harmless because the
    // number is dropped here.
    if (count > kMostDigits)
        return false;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool ParseLogNumber(std::string_view field, double& value) {
    field = Trimmed(field);
    if (field.empty())
        return false;
    if (ParseShort(field, value))
        return true;
    const char* end = field.data() + field.size();
    // The whole field must be used up: "1.5e3" stops at the e and fails. The value may by then
    // hold 1.5, so it means nothing after false.
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

/*
 * Holds ParseLogNumber to the result of std::from_chars: both must take or refuse the same texts,
 * and an accepted text must give the same bits. A list of chosen edge cases runs first, then
 * 200000 generated texts.
 */
#include "files/LogNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

// What the reader took before it had a short way: trimmed blanks, then
// from_chars in the fixed format, finite only.
bool FromChars(std::string_view field, double& value) {
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    // Text left over after the number is a refusal: in the fixed format "1e5" stops at the e.
    // "nan" and "inf" do parse, and only isfinite turns them down.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

void ExpectAsFromChars(const std::string& text) {
    double mine = 1.5;
    double theirs = 1.5;
    const bool taken = ParseLogNumber(text, mine);
    ASSERT_EQ(taken, FromChars(text, theirs)) << '"' << text << '"';
    if (taken) {
        // Comparing bytes tells -0.0 from 0.0, which == would not, as for "  -0.00".
        EXPECT_EQ(std::memcmp(&mine, &theirs, sizeof mine), 0)
            << '"' << text << "\": " << mine << " and " << theirs;
    }
}

TEST(LogNumber, ReadsAsFromCharsBitForBit) {
    for (const char* text :
         {"     0",
          " 75.06",
          "-12.50",
          "  -0.00",
          "-0",
          "12.",
          ".5",
          "-.5",
          "1e5",
          "1.0x",
          "nan",
          "inf",
          "+1",
          "--1",
          "1..2",
          "1-",
          " 1 2",
          "",
          "   ",
          "-",
          ".",
          "0.1",
          "0.3",
          "123456789012345",
          "1234567890123456",
          "12345678901234567890123",
          "0.000000000000001",
          "9007199254740993",
          "99999999999999999999.5",
          "00000000000000000000001",
          "1797693134862315700000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "0.0"})
        ExpectAsFromChars(text);
    // Texts of the characters a log line's numbers are made of, any length up to 20.
    std::mt19937 random(25);
    const std::string alphabet = "0123456789.- ";
    for (int i = 0; i < 200000; ++i) {
        std::string text(random() % 21, ' ');
        // One text in three draws on the whole alphabet and is often malformed. The others are
        // digits only, and half of those get one dot, so that many valid numbers are tried too.
        for (char& c : text)
            c = alphabet[random() % (i % 3 == 0 ? alphabet.size() : 10)];
        if (i % 3 == 1)
            text.insert(random() % (text.size() + 1), ".");
        ExpectAsFromChars(text);
    }
}

}  // namespace

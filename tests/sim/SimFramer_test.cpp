/*
 * Feeds timed pieces of a byte stream to the framer and checks which requests it cuts out. Push
 * adds bytes and returns the finished frames, while Expire gives up on a start that has stalled.
 * The framer keeps unfinished bytes between calls, and its deadline counts from the last byte
 * received.
 */
#include "sim/SimFramer.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace {

struct Chunk {
    std::int64_t atMs;
    const char* bytes;  // "" for a call of Expire
};

struct FramerCase {
    const char* name;
    std::vector<Chunk> chunks;
    std::vector<const char*> frames;
};

// In the requests listed, the low nibble of the first byte plus 2 is the frame length: 01 gives 3
// bytes, 87 gives 9 and FB gives 13. A fitting length and checksum make a frame; otherwise the
// search goes on behind the false start.
const FramerCase kCases[] = {
    {"WholeRequest", {{0, "01 07 F7"}}, {"01 07 F7"}},
    {"TwoRequestsInOneBurst", {{0, "01 07 F7 20 DF"}}, {"01 07 F7", "20 DF"}},
    {"GarbageBeforeRequest", {{0, "00 55 AA 01 08 F6"}}, {"01 08 F6"}},
    {"SplitWithinTimeout", {{0, "32 00"}, {60, "01 CC"}}, {"32 00 01 CC"}},
    {"StalledPartialIsDropped", {{0, "32 00"}, {150, ""}, {160, "01 CC 01 07 F7"}}, {"01 07 F7"}},
    {"BadChecksumResynchronises", {{0, "01 07 F8 01 07 F7"}}, {"01 07 F7"}},
    // F5 claims seven bytes; the request that ends the burst is taken at once.
    {"FalseStartBeforeRequest", {{0, "F5 01 07 F7"}}, {"01 07 F7"}},
    {"FalseStartSplitFromRequest", {{0, "F5"}, {10, "01 07 F7"}}, {"01 07 F7"}},
    // With a stray byte behind the request, only the stall frees it.
    {"FalseStartStallsUntilTimeout", {{0, "F5 01 07 F7 01"}, {99, ""}, {100, ""}}, {"01 07 F7"}},
    {"F0IsNoStart", {{0, "F0 0F 20 DF"}}, {"20 DF"}},
    {"WriteBlockLengthFromLowNibble",
     {{0, "FB 03 01 02 03 01 01 01 01 10 27 20 A0"}},
     {"FB 03 01 02 03 01 01 01 01 10 27 20 A0"}},
    {"DisplayAndPwm",
     {{0, "87 5A 0A 81 01 02 03 04 89 92 02 64 07"}},
     {"87 5A 0A 81 01 02 03 04 89", "92 02 64 07"}},
};

class SimFramerTest : public testing::TestWithParam<FramerCase> {};

TEST_P(SimFramerTest, FindsTheRequests) {
    SimFramer framer;
    std::vector<std::string> got;
    for (const Chunk& c : GetParam().chunks) {
        const auto bytes = FromHex(c.bytes);
        const auto frames = bytes.empty() ? framer.Expire(c.atMs) : framer.Push(bytes, c.atMs);
        // Frames of all chunks go into one list, so a case checks which requests come out, not
        // which call delivered them.
        for (const auto& f : frames)
            got.push_back(ToHex(f));
    }
    std::vector<std::string> expected;
    for (const char* f : GetParam().frames)
        expected.push_back(ToHex(FromHex(f)));
    EXPECT_EQ(got, expected);
    // Leftover bytes could be taken for the start of the next request.
    EXPECT_EQ(framer.Pending(), 0u);
}

// The case name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Streams, SimFramerTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimFramer, DeadlineFollowsTheLastByte) {
    SimFramer framer;
    EXPECT_FALSE(framer.Deadline());
    framer.Push(FromHex("01"), 1000);
    EXPECT_EQ(framer.Deadline(), 1000 + SimFramer::kInterByteTimeoutMs);
    framer.Push(FromHex("07"), 1050);
    EXPECT_EQ(framer.Deadline(), 1050 + SimFramer::kInterByteTimeoutMs);
    // Only 50 ms have passed since the second byte, so both bytes stay and F7 can still complete
    // the request.
    EXPECT_TRUE(framer.Expire(1100).empty());
    EXPECT_EQ(framer.Pending(), 2u);
    framer.Push(FromHex("F7"), 1100);
    EXPECT_FALSE(framer.Deadline());
}

}  // namespace

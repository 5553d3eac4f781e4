/*
 * Sends complete request frames to the protocol layer and compares its replies byte for byte.
 * Answer changes the given SimMemory and returns a reply with an action for the caller, so later
 * requests of a case can read back what earlier ones did. A request gets a reply, a refusal or
 * silence, and silence is an empty reply.
 */
#include "sim/SimProtocol.h"
#include "sim/SimMemory.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

namespace {

struct Exchange {
    const char* request;
    const char* reply;  // "" for silence
};

// A read reply starts with the number of data bytes, so 0F means 15. An accepted write returns its
// command's high nibble and a checksum, such as F0 0F; a refusal puts 00 in place of the checksum.
// A display write carries the backlight before the contrast, 5A 0A, while read block 1 has them
// the other way round.
struct ProtocolCase {
    const char* name;
    std::vector<Exchange> exchanges;
};

// Every exchange of a case runs on one factory-fresh unit, firmware 1.2.
const ProtocolCase kCases[] = {
    {"ReadBlock0", {{"01 00 FE", "0F 01 02 00 00 00 00 00 00 00 00 64 00 64 00 00 25"}}},
    {"ReadBlock1", {{"01 01 FD", "0B 00 01 02 03 FF 0A 5A 00 00 00 00 8B"}}},
    {"ReadBlock2", {{"01 02 FC", "08 F4 01 F4 01 F4 01 F4 01 23"}}},
    {"ReadBlock7", {{"01 07 F7", "09 00 00 00 00 00 00 00 00 00 F6"}}},
    {"ReadBlock9", {{"01 09 F5", "0C 00 00 00 00 00 00 00 00 00 00 00 00 F3"}}},
    {"ReadBlock10", {{"01 0A F4", "0A F4 01 FE 01 00 00 00 00 00 0A F7"}}},
    {"ReadUnknownBlockIsSilent", {{"01 0B F3", ""}}},
    {"BadChecksumIsSilent", {{"01 07 F8", ""}, {"20 DE", ""}, {"32 00 01 CD", ""}}},
    {"Commit", {{"20 DF", "20 DF"}}},
    {"WriteState", {{"32 11 11 AB", "30 CF"}, {"01 07 F7", "09 11 00 00 00 00 00 00 00 00 E5"}}},
    {"WriteStateKeepsBitsOutsideMask",
     {{"32 11 11 AB", "30 CF"},
      {"32 00 01 CC", "30 CF"},
      {"01 07 F7", "09 10 00 00 00 00 00 00 00 00 E6"}}},
    {"WriteDisplay",
     {{"87 5A 0A 81 01 02 03 04 89", "80 7F"},
      {"01 01 FD", "0B 00 01 02 03 81 0A 5A 01 02 03 04 FF"}}},
    {"SetPwmChannel2", {{"92 02 64 07", "90 6F"}}},
    {"SetPwmOtherChannelRefused", {{"92 01 64 08", "90 00"}}},
    {"WriteBlock3",
     {{"FB 03 01 02 03 01 01 01 01 10 27 20 A0", "F0 0F"},
      {"01 00 FE", "0F 01 02 00 00 00 01 01 03 01 01 10 27 20 02 01 8C"},
      {"01 04 FA", "0F 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 EF"},
      {"01 05 F9", "0F 02 00 00 00 00 20 41 00 00 00 00 00 00 00 00 8D"},
      {"01 06 F8", "0F 03 00 00 00 00 20 41 00 00 00 3F 00 00 80 3F 8E"}}},
    {"WriteBlockWrongLengthRefused",
     {{"FA 03 01 02 03 01 01 01 01 10 27 C1", "F0 00"},
      {"01 00 FE", "0F 01 02 00 00 00 00 00 00 00 00 64 00 64 00 00 25"}}},
    {"WriteBlockUnknownCodeRefused", {{"F9 08 00 00 00 00 00 00 00 00 FE", "F0 00"}}},
    {"WriteBlockWithoutDataRefused", {{"F1 00 0E", "F0 00"}}},
};

class SimProtocolTest : public testing::TestWithParam<ProtocolCase> {};

TEST_P(SimProtocolTest, AnswersWithExactFrames) {
    // Built anew for each case but kept across its steps, so the state bits set in one step are
    // there in the next.
    SimMemory memory(1, 2);
    int step = 0;
    for (const Exchange& e : GetParam().exchanges) {
        const SimAnswer answer = SimProtocol::Answer(FromHex(e.request), memory);
        // Both sides go through ToHex, so the spelling in the table does not matter and a failure
        // shows readable bytes.
        EXPECT_EQ(ToHex(answer.reply), ToHex(FromHex(e.reply)))
            << "step " << step << ", request " << e.request;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SimProtocolTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimProtocol, CommitAsksForTheEeprom) {
    SimMemory memory(1, 2);
    // The reply to a commit only echoes the request; the need to save is told through the action.
    EXPECT_EQ(SimProtocol::Answer(FromHex("20 DF"), memory).action, SimAnswer::Action::Commit);
    EXPECT_EQ(SimProtocol::Answer(FromHex("01 00 FE"), memory).action, SimAnswer::Action::None);
}

TEST(SimProtocol, PwmValueIsLimitedToHundredPercent) {
    SimMemory memory(1, 2);
    // 0x96 is 150: the value is cut to 100 and still acknowledged, not refused. The second write,
    // 0x28 = 40, shows that values within range pass unchanged.
    EXPECT_EQ(ToHex(SimProtocol::Answer(FromHex("92 02 96 D5"), memory).reply), "90 6F");
    EXPECT_EQ(memory.ResPwm3(), 100);
    EXPECT_EQ(ToHex(SimProtocol::Answer(FromHex("92 02 28 43"), memory).reply), "90 6F");
    EXPECT_EQ(memory.ResPwm3(), 40);
}

TEST(SimProtocol, FrameOfWrongSizeIsSilent) {
    SimMemory memory(1, 2);
    EXPECT_TRUE(SimProtocol::Answer(FromHex("01 07"), memory).reply.empty());
    // A correct frame with one byte too many is not answered either; splitting a stream into
    // frames has to happen before this call.
    EXPECT_TRUE(SimProtocol::Answer(FromHex("01 07 F7 00"), memory).reply.empty());
    EXPECT_TRUE(SimProtocol::Answer(FromHex(""), memory).reply.empty());
}

}  // namespace

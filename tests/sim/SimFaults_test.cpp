/*
 * Applies faults to correct reply frames and checks what would reach the line. Rules are set by
 * count or by rate, Apply turns each reply into a SimDelivery, and that delivery names the fault,
 * if any, with its bytes, gap and hangup time. Random choices come from the seed, so a run can be
 * repeated exactly.
 */
#include "sim/SimFaults.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Both frames are valid, their bytes adding up to 0xFF in the low byte: 09 + 11 + E5 = FF and F0 +
// 0F = FF.
const char* kBlockReply = "09 11 00 00 00 00 00 00 00 00 E5";
const char* kAck = "F0 0F";

// Low byte of the sum; 0xFF marks a frame whose checksum fits.
unsigned Sum(const std::vector<std::uint8_t>& b) {
    return std::accumulate(b.begin(), b.end(), 0u) & 0xFF;
}

// Keeps the bytes as well as the kinds, since two runs could choose the same faults and still
// spoil the replies differently.
struct Trace {
    std::vector<int> kinds;  // -1 for none
    std::vector<std::vector<std::uint8_t>> bytes;
    bool operator==(const Trace&) const = default;
};

Trace RunFaults(std::uint32_t seed, int requests) {
    SimFaults faults(seed);
    faults.SetRate(SimFaultKind::Garbage, 0.2);
    faults.SetRate(SimFaultKind::Checksum, 0.1);
    faults.SetRate(SimFaultKind::Silent, 0.05);
    Trace t;
    for (int i = 0; i < requests; ++i) {
        const SimDelivery d = faults.Apply(FromHex(kBlockReply));
        t.kinds.push_back(d.fault ? static_cast<int>(*d.fault) : -1);
        t.bytes.push_back(d.bytes);
    }
    return t;
}

TEST(SimFaults, SameSeedSameFaults) {
    const Trace a = RunFaults(7, 300);
    EXPECT_EQ(a, RunFaults(7, 300));
    EXPECT_NE(a, RunFaults(8, 300));
    const int faulty = static_cast<int>(
        std::count_if(a.kinds.begin(), a.kinds.end(), [](int k) { return k >= 0; }));
    // About a third of the requests; far from none and far from all.
    EXPECT_GT(faulty, 50);
    // The rates 0.2, 0.1 and 0.05 lead to roughly 95 to 105 faults in 300 requests, so both bounds
    // leave ample room for chance.
    EXPECT_LT(faulty, 160);
}

TEST(SimFaults, CountedFaultHitsExactlyTheNextRequests) {
    SimFaults faults(1);
    faults.SetCount(SimFaultKind::Silent, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(faults.Apply(FromHex(kAck)).bytes.empty()) << i;
    // The fourth reply passes unchanged, and the used-up rule no longer counts as active.
    EXPECT_EQ(ToHex(faults.Apply(FromHex(kAck)).bytes), "F0 0F");
    EXPECT_FALSE(faults.Any());
}

TEST(SimFaults, OffClearsEverything) {
    SimFaults faults(1);
    faults.SetCount(SimFaultKind::Cut, 5);
    // At rate 1.0 this rule would hit every reply, so the clean reply below shows that rates are
    // cleared as well as counts.
    faults.SetRate(SimFaultKind::Gap, 1.0);
    faults.ClearAll();
    EXPECT_FALSE(faults.Any());
    EXPECT_FALSE(faults.Apply(FromHex(kAck)).fault);
}

TEST(SimFaults, EachFaultSpoilsTheReplyItsOwnWay) {
    struct Case {
        SimFaultKind kind;
        const char* reply;
        std::function<void(const SimDelivery&, const std::vector<std::uint8_t>&)> check;
    };
    const Case cases[] = {
        {SimFaultKind::Silent, kBlockReply,
         [](const SimDelivery& d, const auto&) { EXPECT_TRUE(d.bytes.empty()); }},
        {SimFaultKind::Garbage, kBlockReply,
         [](const SimDelivery& d, const auto& right) {
             EXPECT_EQ(d.bytes.size(), right.size());
             EXPECT_NE(d.bytes.front(), right.front());
         }},
        {SimFaultKind::Checksum, kBlockReply,
         [](const SimDelivery& d, const auto& right) {
             EXPECT_EQ(d.bytes.size(), right.size());
             // Everything before the last byte is intact, so the checksum alone is wrong.
             EXPECT_TRUE(std::equal(right.begin(), right.end() - 1, d.bytes.begin()));
             EXPECT_NE(Sum(d.bytes), 0xFFu);
         }},
        {SimFaultKind::Length, kBlockReply,
         [](const SimDelivery& d, const auto& right) {
             EXPECT_EQ(d.bytes.size(), right.size());
             EXPECT_NE(d.bytes.front(), right.front());
             // The first byte is wrong but the sum still fits, so a receiver that checks only the
             // checksum would accept this frame.
             EXPECT_EQ(Sum(d.bytes), 0xFFu);
         }},
        {SimFaultKind::Length, kAck,
         [](const SimDelivery& d, const auto&) {
             EXPECT_NE(d.bytes.front(), 0xF0);
             EXPECT_EQ(Sum(d.bytes), 0xFFu);
         }},
        {SimFaultKind::Gap, kBlockReply,
         [](const SimDelivery& d, const auto& right) {
             EXPECT_EQ(d.bytes, right);
             // The pause comes after the first byte; the bytes themselves are complete and right.
             EXPECT_EQ(d.gapAfter, 1u);
             EXPECT_GT(d.gapMs, 500);
         }},
        {SimFaultKind::Cut, kBlockReply,
         [](const SimDelivery& d, const auto& right) {
             // A cut leaves a beginning that is neither empty nor whole; for the two-byte
             // acknowledgement below that can only be F0.
             EXPECT_LT(d.bytes.size(), right.size());
             EXPECT_FALSE(d.bytes.empty());
             EXPECT_TRUE(std::equal(d.bytes.begin(), d.bytes.end(), right.begin()));
         }},
        {SimFaultKind::Cut, kAck,
         [](const SimDelivery& d, const auto&) { EXPECT_EQ(ToHex(d.bytes), "F0"); }},
        {SimFaultKind::Hangup, kBlockReply,
         [](const SimDelivery& d, const auto&) {
             EXPECT_TRUE(d.bytes.empty());
             EXPECT_EQ(d.hangupMs, SimFaults::kDefaultHangupMs);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimFaults::Name(c.kind));
        SimFaults faults(1);
        // No delay is given, so gaps and hangups fall back to their defaults.
        faults.SetCount(c.kind, 1);
        const auto right = FromHex(c.reply);
        const SimDelivery d = faults.Apply(right);
        ASSERT_EQ(d.fault, c.kind);
        c.check(d, right);
    }
}

TEST(SimFaults, DelayIsTakenFromTheRule) {
    SimFaults faults(1);
    faults.SetCount(SimFaultKind::Gap, 1, 900);
    EXPECT_EQ(faults.Apply(FromHex(kAck)).gapMs, 900);
    // The counted gap is already used up, so it cannot compete with the hangup here.
    faults.SetRate(SimFaultKind::Hangup, 1.0, 2500);
    EXPECT_EQ(faults.Apply(FromHex(kAck)).hangupMs, 2500);
}

}  // namespace

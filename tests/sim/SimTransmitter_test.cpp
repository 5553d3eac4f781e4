/*
 * Checks when queued reply bytes become due for sending. Queue gives each byte a time, Due returns
 * the bytes whose time has come without removing them, and Consume drops those that were sent.
 * Times are in nanoseconds, but a delivery's gap is in milliseconds.
 */
#include "sim/SimTransmitter.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kMs = 1000000;

// gapAfter is the number of bytes sent before the pause of gapMs.
SimDelivery Bytes(std::vector<std::uint8_t> b, std::size_t gapAfter = 0, int gapMs = 0) {
    SimDelivery d;
    d.bytes = std::move(b);
    d.gapAfter = gapAfter;
    d.gapMs = gapMs;
    return d;
}

TEST(SimTransmitter, WithoutPacingEverythingIsDueAtOnce) {
    SimTransmitter t;
    t.Queue(Bytes({1, 2, 3}), 5 * kMs);
    EXPECT_EQ(t.NextDue(), 5 * kMs);
    EXPECT_EQ(t.Due(5 * kMs), (std::vector<std::uint8_t>{1, 2, 3}));
    t.Consume(2);
    EXPECT_EQ(t.Due(5 * kMs), (std::vector<std::uint8_t>{3}));
    t.Consume(1);
    EXPECT_TRUE(t.Empty());
}

TEST(SimTransmitter, PacingSpacesBytesAndRepliesQueueBehindEachOther) {
    // 9600 bit/s, 12 bits a byte: 1.25 ms a byte.
    const std::int64_t byte = 12 * 1000000000ll / 9600;
    // A byte is due once its own time on the line has passed, so the first comes at 1.25 ms. The
    // second reply, though also queued at 0, waits behind the first until 3.75 ms.
    SimTransmitter t(byte);
    t.Queue(Bytes({1, 2}), 0);
    t.Queue(Bytes({3}), 0);
    EXPECT_EQ(t.Due(byte - 1).size(), 0u);
    EXPECT_EQ(t.Due(byte), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(t.Due(2 * byte), (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(t.Due(3 * byte), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(SimTransmitter, GapHoldsBackTheRestOfTheReply) {
    SimTransmitter t;
    t.Queue(Bytes({1, 2, 3}, 1, 700), 0);
    EXPECT_EQ(t.Due(699 * kMs), (std::vector<std::uint8_t>{1}));
    t.Consume(1);
    EXPECT_EQ(t.NextDue(), 700 * kMs);
    EXPECT_EQ(t.Due(700 * kMs), (std::vector<std::uint8_t>{2, 3}));
}

}  // namespace

#include "link/BlockLink.h"
#include "tests/link/FakeLine.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace {

using Destination = std::array<std::uint8_t, 16>;
constexpr std::uint8_t kUntouched = 0xEE;

struct ExchangeCase {
    const char* name;
    std::function<bool(BlockLink&, Destination&)> call;
    const char* reply;               // what the unit sends, queued before the call
    const char* sent;                // every byte the link must write
    std::vector<std::size_t> reads;  // byte counts of the link's reads
    bool ok;
    const char* dst = nullptr;  // block data expected in the destination; null: untouched
    std::size_t left = 0;       // reply bytes the link must not consume
    int failWrite = -1;         // number of the line call made to fail
    int failRead = -1;
};

bool Read(BlockLink& link, Destination& dst, std::uint8_t code, std::size_t n) {
    return link.ReadBlock(code, n, dst.data());
}

bool Write(BlockLink& link, std::uint8_t code, const char* hexData) {
    const auto data = FromHex(hexData);
    return link.WriteBlock(code, data.size(), data.data());
}

// Each case: what the program asks; then the unit's reply, the bytes the link
// must send, the sizes of its reads, the result, the destination data, the
// reply bytes left unread, and a line call made to fail.
// clang-format off
const ExchangeCase kCases[] = {
    // Block reads.
    {"read state block", [](BlockLink& l, Destination& d) { return Read(l, d, 7, 9); },
     "09 01 02 03 04 05 06 07 08 09 C9", "01 07 F7", {11}, true, "01 02 03 04 05 06 07 08 09"},
    {"read longest block", [](BlockLink& l, Destination& d) { return Read(l, d, 4, 15); },
     "0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 97", "01 04 FA", {17}, true,
     "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E"},
    {"read empty block", [](BlockLink& l, Destination& d) { return Read(l, d, 9, 0); },
     "00 FF", "01 09 F5", {2}, true, ""},
    {"wrong length byte drains ten bytes even when the sum is right",
     [](BlockLink& l, Destination& d) { return Read(l, d, 7, 9); },
     "08 01 02 03 04 05 06 07 08 09 CA  00 11 22 33 44 55 66 77 88 99  AB", "01 07 F7", {11, 10},
     false, nullptr, 1},
    {"wrong length byte then silence",
     [](BlockLink& l, Destination& d) { return Read(l, d, 7, 9); },
     "FF 01 02 03 04 05 06 07 08 09 C9 00 11", "01 07 F7", {11, 10}, false},
    {"wrong checksum fails without draining",
     [](BlockLink& l, Destination& d) { return Read(l, d, 7, 9); },
     "09 01 02 03 04 05 06 07 08 09 C8  AB", "01 07 F7", {11}, false, nullptr, 1},
    {"short reply", [](BlockLink& l, Destination& d) { return Read(l, d, 8, 14); },
     "0E 01 02", "01 08 F6", {16}, false},
    {"request not sent", [](BlockLink& l, Destination& d) { return Read(l, d, 0, 15); },
     "", "", {}, false, nullptr, 0, /*failWrite*/ 0},
    {"reply not received", [](BlockLink& l, Destination& d) { return Read(l, d, 10, 10); },
     "", "01 0A F4", {12}, false, nullptr, 0, -1, /*failRead*/ 0},
    {"read of 16 bytes is refused", [](BlockLink& l, Destination& d) { return Read(l, d, 0, 16); },
     "", "", {}, false},

    // Block writes.
    {"write block",
     [](BlockLink& l, Destination&) { return Write(l, 3, "00 01 02 03 04 05 06 07 08 09"); },
     "F0 0F", "FB 03 00 01 02 03 04 05 06 07 08 09 D4", {2}, true},
    {"write longest block",
     [](BlockLink& l, Destination&) {
         return Write(l, 6, "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D");
     },
     "F0 0F", "FF 06 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D BF", {2}, true},
    {"write empty block", [](BlockLink& l, Destination&) { return Write(l, 0, ""); },
     "F0 0F", "F1 00 0E", {2}, true},
    {"write refused by second byte",
     [](BlockLink& l, Destination&) { return Write(l, 3, "00 01 02 03 04 05 06 07 08 09"); },
     "F0 0E  AB", "FB 03 00 01 02 03 04 05 06 07 08 09 D4", {2}, false, nullptr, 1},
    {"write answered wrongly drains four bytes",
     [](BlockLink& l, Destination&) { return Write(l, 3, "00 01 02 03 04 05 06 07 08 09"); },
     "00 55 01 02 03 04  AB", "FB 03 00 01 02 03 04 05 06 07 08 09 D4", {2, 4}, false, nullptr, 1},
    {"write ack not received", [](BlockLink& l, Destination&) { return Write(l, 1, "01"); },
     "F0", "F2 01 01 0B", {2}, false},
    {"write of 15 bytes is refused",
     [](BlockLink& l, Destination&) {
         const std::array<std::uint8_t, 15> data{};
         return l.WriteBlock(0, data.size(), data.data());
     },
     "", "", {}, false},

    // Special commands.
    {"commit", [](BlockLink& l, Destination&) { return l.CommitEeprom(); },
     "20 DF", "20 DF", {2}, true},
    {"commit refused by second byte", [](BlockLink& l, Destination&) { return l.CommitEeprom(); },
     "20 DE  AB", "20 DF", {2}, false, nullptr, 1},
    {"commit answered wrongly drains six bytes",
     [](BlockLink& l, Destination&) { return l.CommitEeprom(); },
     "DF 20 01 02 03 04 05 06  AB", "20 DF", {2, 6}, false, nullptr, 1},
    {"commit not answered", [](BlockLink& l, Destination&) { return l.CommitEeprom(); },
     "", "20 DF", {2}, false},
    {"commit not sent", [](BlockLink& l, Destination&) { return l.CommitEeprom(); },
     "20 DF", "", {}, false, nullptr, 2, /*failWrite*/ 0},
    {"leave the stop", [](BlockLink& l, Destination&) { return l.WriteState(0x00, 0x01); },
     "30 CF", "32 00 01 CC", {2}, true},
    {"stop at countdown end", [](BlockLink& l, Destination&) { return l.WriteState(0x11, 0x11); },
     "30 CF", "32 11 11 AB", {2}, true},
    {"whole state byte", [](BlockLink& l, Destination&) { return l.WriteState(0xFF, 0xFF); },
     "30 CF", "32 FF FF CF", {2}, true},
    {"state answered by another command's ack",
     [](BlockLink& l, Destination&) { return l.WriteState(0x00, 0xF0); },
     "90 6F 01 02 03 04 05 06", "32 00 F0 DD", {2, 6}, false},
    {"pwm output", [](BlockLink& l, Destination&) { return l.SetPwmOutput(2, 100); },
     "90 6F", "92 02 64 07", {2}, true},
    {"pwm refused by second byte",
     [](BlockLink& l, Destination&) { return l.SetPwmOutput(2, 100); },
     "90 6E", "92 02 64 07", {2}, false},
    {"display",
     [](BlockLink& l, Destination&) { return l.WriteDisplay(90, 10, 0xFF, {1, 2, 3, 4}); },
     "80 7F", "87 5A 0A FF 01 02 03 04 0B", {2}, true},
    {"display refused by second byte",
     [](BlockLink& l, Destination&) { return l.WriteDisplay(90, 10, 0xFF, {1, 2, 3, 4}); },
     "80 7E", "87 5A 0A FF 01 02 03 04 0B", {2}, false},
    {"display answered wrongly drains six bytes",
     [](BlockLink& l, Destination&) { return l.WriteDisplay(90, 10, 0xFF, {1, 2, 3, 4}); },
     "7F 80 01 02 03 04 05 06 07", "87 5A 0A FF 01 02 03 04 0B", {2, 6}, false, nullptr, 1},
};
// clang-format on

// Runs `call` on a thread of its own and says whether it finished within a
// generous deadline, so that a lock left held fails the test instead of hanging
// it. On a timeout the thread is left waiting; whatever it uses must outlive it.
bool FinishesSoon(std::function<bool()> call, bool& result) {
    auto done = std::make_shared<std::promise<bool>>();
    auto future = done->get_future();
    std::thread([done, call = std::move(call)] { done->set_value(call()); }).detach();
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        return false;
    }
    result = future.get();
    return true;
}

TEST(BlockLink, ExchangesMatchTheirFrames) {
    for (const ExchangeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Shared, so that a thread left waiting for the lock keeps them alive.
        auto linePtr = std::make_shared<FakeLine>();
        auto linkPtr = std::shared_ptr<BlockLink>(new BlockLink(*linePtr),
                                                  [linePtr](BlockLink* l) { delete l; });
        FakeLine& line = *linePtr;
        BlockLink& link = *linkPtr;
        line.QueueReply(c.reply);
        if (c.failWrite >= 0)
            line.FailWriteCall(c.failWrite);
        if (c.failRead >= 0)
            line.FailReadCall(c.failRead);
        Destination dst;
        dst.fill(kUntouched);

        EXPECT_EQ(c.ok, c.call(link, dst));

        EXPECT_EQ(c.sent, ToHex(line.Written()));
        EXPECT_EQ(c.reads, line.ReadSizes());
        EXPECT_EQ(c.left, line.PendingReplyBytes());
        const auto data = c.dst ? FromHex(c.dst) : std::vector<std::uint8_t>{};
        for (std::size_t i = 0; i < dst.size(); ++i) {
            EXPECT_EQ(i < data.size() ? data[i] : kUntouched, dst[i]) << "destination byte " << i;
        }

        // Every path gives the lock back: the next exchange goes through.
        line.ClearReplies();
        line.QueueReply("20 DF");
        bool next = false;
        EXPECT_TRUE(FinishesSoon([linkPtr] { return linkPtr->CommitEeprom(); }, next))
            << "the lock was not given back";
        EXPECT_TRUE(next);
    }
}

// A noisy line: the unit answered, but with a damaged frame; that is told
// apart from a unit that does not answer (the line's own reason).
TEST(BlockLink, ADamagedReplyIsToldApartFromSilence) {
    FakeLine line;
    BlockLink link(line);
    Destination dst;
    const struct {
        const char* reply;
        std::function<bool()> call;
        const char* reason;
    } cases[] = {
        {"09 01 02 03 04 05 06 07 08 09 C8", [&] { return Read(link, dst, 7, 9); },
         "the unit answered with a damaged frame (a wrong checksum)"},
        {"08 01 02 03 04 05 06 07 08 09 CA 00 11 22 33 44 55 66 77 88 99",
         [&] { return Read(link, dst, 7, 9); },
         "the unit answered with a damaged frame (a wrong length byte)"},
        {"F0 0E", [&] { return Write(link, 1, "01"); },
         "the unit answered with a damaged frame (a wrong acknowledgement)"},
        {"20 DE", [&] { return link.CommitEeprom(); },
         "the unit answered with a damaged frame (a wrong acknowledgement)"},
        {"09 01 02 03 04 05 06 07 08 09 C9", [&] { return Read(link, dst, 7, 9); }, ""},
        {"", [&] { return Read(link, dst, 7, 9); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        line.ClearReplies();
        line.QueueReply(c.reply);
        c.call();
        EXPECT_EQ(c.reason, link.FailureReason().toStdString());
    }
}

TEST(BlockLink, LengthTables) {
    const std::size_t readLengths[] = {15, 11, 8, 12, 15, 15, 15, 9, 14, 12, 10};
    for (std::uint8_t code = 0; code < std::size(readLengths); ++code) {
        EXPECT_EQ(readLengths[code], BlockLink::ReadBlockLength(code)) << int(code);
    }
    EXPECT_EQ(0u, BlockLink::ReadBlockLength(11));
    EXPECT_EQ(0u, BlockLink::ReadBlockLength(255));

    const std::size_t writeLengths[] = {12, 8, 12, 10, 14, 14, 14, 8};
    for (std::uint8_t code = 0; code < std::size(writeLengths); ++code) {
        EXPECT_EQ(writeLengths[code], BlockLink::WriteBlockLength(code)) << int(code);
    }
    EXPECT_EQ(0u, BlockLink::WriteBlockLength(8));
}

TEST(BlockLink, RefusedSizesDoNotWaitForTheLock) {
    // One shared object, so that the line's responder can hold a weak
    // reference to the link: a deleter that kept the line would live in the
    // link's control block as long as that weak reference, and the line would
    // keep the weak reference, a cycle that is never freed.
    struct LineAndLink {
        FakeLine line;
        BlockLink link{line};
    };
    const auto unit = std::make_shared<LineAndLink>();
    const auto link = std::shared_ptr<BlockLink>(unit, &unit->link);
    FakeLine* const line = &unit->line;
    static std::array<std::uint8_t, 16> buffer{};
    bool readRefused = false;
    bool writeRefused = false;
    // While the link is inside an exchange, the refusals come back at once. A
    // refusal that waited for the lock would finish only after this exchange.
    line->SetResponder(
        [&, weak = std::weak_ptr<BlockLink>(link)](const std::vector<std::uint8_t>&, FakeLine& l) {
            const auto inExchange = weak.lock();
            bool result = true;
            readRefused =
                FinishesSoon([inExchange] { return inExchange->ReadBlock(0, 16, buffer.data()); },
                             result) &&
                !result;
            writeRefused =
                FinishesSoon([inExchange] { return inExchange->WriteBlock(0, 15, buffer.data()); },
                             result) &&
                !result;
            l.QueueReply("20 DF");
        });
    EXPECT_TRUE(link->CommitEeprom());
    EXPECT_TRUE(readRefused);
    EXPECT_TRUE(writeRefused);
    EXPECT_EQ(1u, line->WriteCalls());
}

// Answers every commit at once and notes any request that arrives while the
// previous one is still waiting for its reply.
class OverlapCheckingLine : public ByteLine {
public:
    bool Write(std::size_t, const std::uint8_t*) override {
        if (open_.exchange(true)) {
            ++overlaps_;
        }
        std::this_thread::yield();
        return true;
    }
    bool Read(std::size_t count, std::uint8_t* buffer) override {
        if (count != 2) {
            return false;
        }
        buffer[0] = 0x20;
        buffer[1] = 0xDF;
        open_ = false;
        return true;
    }
    int Overlaps() const { return overlaps_; }

private:
    std::atomic<bool> open_{false};
    std::atomic<int> overlaps_{0};
};

TEST(BlockLink, ExchangesFromTwoThreadsDoNotInterleave) {
    OverlapCheckingLine line;
    BlockLink link(line);
    std::atomic<int> failures{0};
    auto hammer = [&] {
        for (int i = 0; i < 2000; ++i) {
            if (!link.CommitEeprom())
                ++failures;
        }
    };
    std::thread a(hammer);
    std::thread b(hammer);
    a.join();
    b.join();
    EXPECT_EQ(0, line.Overlaps());
    EXPECT_EQ(0, failures.load());
}

}  // namespace

// Drives BlockLink with a unit whose every reply byte comes from the fuzzer.
// The same byte stream also picks the next request, so that requests and
// replies interleave in every order. Checks that nothing is accepted that the
// protocol would reject and that failed reads leave their destination alone.
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) {
        // A trap stops the run in every build, unlike assert, which NDEBUG removes.
        __builtin_trap();
    }
}

// Adds modulo 256. A whole frame, checksum included, has to come to 0xFF, as the ack pairs do:
// 0xF0 + 0x0F.
std::uint8_t Sum(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum;
}

// Hands out the fuzzer's bytes, for replies and for the choice of requests.
class ReplayLine : public ByteLine {
public:
    ReplayLine(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Write(std::size_t count, const std::uint8_t* bytes) override {
        // The longest frame is a block write of 14 bytes with its 3 bytes of framing, 17 in all.
        Check(count >= 2 && count <= 17);
        Check(Sum(bytes, count) == 0xFF);
        lastFrame_.assign(bytes, bytes + count);
        ++writes_;
        // The failure is used up by one write, so later writes of the same request succeed. The
        // frame is recorded and counted before this, so Writes() includes the failed one.
        if (failNextWrite_) {
            failNextWrite_ = false;
            return false;
        }
        return true;
    }

    // When the input runs short, the bytes left are still delivered and recorded, and the read
    // fails. With 3 bytes left and 5 asked for, 3 are copied and the result is false.
    bool Read(std::size_t count, std::uint8_t* buffer) override {
        Check(count <= 17);
        const std::size_t available = std::min(count, size_ - pos_);
        std::memcpy(buffer, data_ + pos_, available);
        consumed_.insert(consumed_.end(), data_ + pos_, data_ + pos_ + available);
        pos_ += available;
        return available == count;
    }

    bool Exhausted() const { return pos_ >= size_; }
    // Gives 0 once the input is used up, so a request begun near the end still gets all its
    // parameters. Bytes taken here are not added to consumed_, which holds reply bytes only.
    std::uint8_t Take() { return Exhausted() ? 0 : data_[pos_++]; }

    // Has to run before each request: the checks on Consumed(), LastFrame() and Writes() count
    // from here. It also overwrites a write failure that the previous request never used.
    void StartExchange(bool failWrite) {
        consumed_.clear();
        lastFrame_.clear();
        writes_ = 0;
        failNextWrite_ = failWrite;
    }
    const std::vector<std::uint8_t>& Consumed() const { return consumed_; }
    const std::vector<std::uint8_t>& LastFrame() const { return lastFrame_; }
    int Writes() const { return writes_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::vector<std::uint8_t> consumed_;
    std::vector<std::uint8_t> lastFrame_;
    int writes_ = 0;
    bool failNextWrite_ = false;
};

// A successful acknowledged command consumed exactly its two ack bytes.
void CheckAck(bool ok, const ReplayLine& line, std::uint8_t ack0, std::uint8_t ack1) {
    // A failed command may have stopped at any point, so nothing is asked of its reply.
    if (ok) {
        Check(line.Consumed().size() == 2);
        Check(line.Consumed()[0] == ack0 && line.Consumed()[1] == ack1);
    }
}

void ReadOne(BlockLink& link, ReplayLine& line, std::uint8_t code, std::size_t n) {
    constexpr std::uint8_t kCanary = 0xA5;
    // Larger than any length passed in (19 at most), so that a write past n bytes lands on canary
    // bytes and is noticed.
    std::array<std::uint8_t, 32> dst;
    dst.fill(kCanary);
    const bool ok = link.ReadBlock(code, n, dst.data());
    const auto& reply = line.Consumed();
    // A length of 16 or more must be refused before anything is sent or read.
    if (n >= 16) {
        Check(!ok && line.Writes() == 0 && reply.empty());
    }
    if (ok) {
        // An accepted reply is the length, the data and a checksum. For n = 3 that is 5 bytes, the
        // first being 3, with the data at indices 1 to 3.
        Check(reply.size() == n + 2 && reply[0] == n && Sum(reply.data(), reply.size()) == 0xFF);
        Check(std::equal(dst.begin(), dst.begin() + n, reply.begin() + 1));
    }
    // After a success only the bytes beyond n must be untouched; after a failure, all 32.
    for (std::size_t i = ok ? n : 0; i < dst.size(); ++i)
        Check(dst[i] == kCanary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReplayLine line(data, size);
    // The link and the settings live through all rounds, so each request meets the state that
    // earlier ones left.
    BlockLink link(line);
    BlockSettings settings;

    // Ends for any input, since each round takes at least the op byte.
    while (!line.Exhausted()) {
        const std::uint8_t op = line.Take();
        // The top bit of op makes the round's first write fail, while the remainder picks the
        // request: 0x87 is 135, and 135 % 12 = 3, a commit whose write fails.
        line.StartExchange((op & 0x80) != 0);
        switch (op % 12) {
            case 0: {
                const std::uint8_t code = line.Take() % 11;
                ReadOne(link, line, code, BlockLink::ReadBlockLength(code));
                break;
            }
            case 1: {
                const std::uint8_t code = line.Take();
                // Lengths run from 0 to 19, on both sides of the limit of 16 that ReadOne checks,
                // and need not suit the code.
                ReadOne(link, line, code, line.Take() % 20);
                break;
            }
            case 2: {
                const std::uint8_t code = line.Take();
                // At most 17, the size of src, so even a refused length stays within the source
                // array.
                const std::size_t n = line.Take() % 18;
                std::array<std::uint8_t, 17> src{};
                for (std::size_t i = 0; i < src.size(); ++i)
                    src[i] = static_cast<std::uint8_t>(op + i);
                const bool ok = link.WriteBlock(code, n, src.data());
                if (n >= 15) {
                    Check(!ok && line.Writes() == 0);
                } else if (line.Writes() == 1) {
                    Check(line.LastFrame().size() == n + 3);
                    // The first byte carries the length: 0xF1 for n = 0, up to 0xFF for n = 14. A
                    // length of 15 would wrap to 0x00.
                    Check(line.LastFrame()[0] == static_cast<std::uint8_t>(0xF1 + n));
                }
                CheckAck(ok, line, 0xF0, 0x0F);
                break;
            }
            case 3:
                CheckAck(link.CommitEeprom(), line, 0x20, 0xDF);
                break;
            case 4: {
                // Braces evaluate their items from left to right, so the four bytes keep the
                // input's order. Function arguments have no such order, hence the named locals for
                // the others.
                const std::array<std::uint8_t, 4> params{line.Take(), line.Take(), line.Take(),
                                                         line.Take()};
                const std::uint8_t contrast = line.Take();
                const std::uint8_t windows = line.Take();
                CheckAck(link.WriteDisplay(op, contrast, windows, params), line, 0x80, 0x7F);
                break;
            }
            case 5: {
                const std::uint8_t channel = line.Take();
                const std::uint8_t value = line.Take();
                CheckAck(link.SetPwmOutput(channel, value), line, 0x90, 0x6F);
                break;
            }
            case 6: {
                const std::uint8_t value = line.Take();
                const std::uint8_t mask = line.Take();
                CheckAck(link.WriteState(value, mask), line, 0x30, 0xCF);
                break;
            }
            case 7:
                // The result is not looked at here; the checks inside ReplayLine's Write and Read
                // still apply to every frame.
                block_image::ReadAllBlocks(link);
                break;
            case 8:
                block_image::UnpackReadImage(link, &settings);
                // Packs the settings whether or not the unpacking filled them, so they may date
                // from an earlier round.
                block_image::PackSettings(link, settings);
                break;
            case 9:
                block_image::UnpackReadImage(link, nullptr);
                break;
            case 10:
                block_image::WriteAllBlocks(link);
                break;
            case 11: {
                // Any stored record comes back byte for byte.
                BlockSettingsRecord record{};
                for (auto& byte : record)
                    byte = line.Take();
                // Compares stored bytes rather than settings, because a float that is a NaN does
                // not equal itself.
                Check(StoreBlockSettings(LoadBlockSettings(record)) == record);
                // Kept for a later round, where case 8 may pack them.
                settings = LoadBlockSettings(record);
                break;
            }
        }
    }
    return 0;
}

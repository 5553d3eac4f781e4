/*
 * Carries out single request and reply exchanges with the unit over a ByteLine. ReadBlock,
 * WriteBlock and ShortCommand each hold the lock for the whole exchange, clear the last frame
 * failure, send, read a reply of known size and check it. The special commands only build a frame
 * and hand it to ShortCommand, so they must not take the lock themselves.
 */
#include "link/BlockLink.h"

#include "link/BlockLengths.h"

#include <algorithm>

namespace {

// The longest entry of kReadBlockLengths; it sizes the reply buffer, and ReadBlock refuses more.
constexpr std::size_t kMaxReadLength = 15;
// Also the most the first byte can express: 0xF1 + 14 is 0xFF, and 15 would wrap to 0.
constexpr std::size_t kMaxWriteLength = 14;

// Bytes to discard after a reply whose first byte is wrong.
constexpr std::size_t kReadBlockDrain = 10;
constexpr std::size_t kWriteBlockDrain = 4;
constexpr std::size_t kShortCommandDrain = 6;

constexpr std::uint8_t kReadRequest = 0x01;
constexpr std::uint8_t kWriteAck0 = 0xF0;
constexpr std::uint8_t kWriteAck1 = 0x0F;

std::uint8_t Sum(const std::uint8_t* bytes, std::size_t count) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    return sum;
}

// The byte that makes a frame of `count` bytes plus itself sum to 0xFF.
std::uint8_t Checksum(const std::uint8_t* bytes, std::size_t count) {
    // The sum is kept modulo 256, so this cannot go negative: 0x92, 0x01, 0x32 sum to 0xC5 and get
    // 0x3A.
    return static_cast<std::uint8_t>(0xFF - Sum(bytes, count));
}

}  // namespace

// Keeps a reference, so the line must outlive the link.
BlockLink::BlockLink(ByteLine& line) : line_(line) {}

std::size_t BlockLink::ReadBlockLength(std::uint8_t code) {
    return code < kReadBlockLengths.size() ? kReadBlockLengths[code] : 0;
}

std::size_t BlockLink::WriteBlockLength(std::uint8_t code) {
    return code < kWriteBlockLengths.size() ? kWriteBlockLengths[code] : 0;
}

// Returns false so that a check can end with it in one expression. FailureReason prefers this text
// to the line's own reason.
bool BlockLink::Damaged(const char* what) {
    frameFailure_ =
        QStringLiteral("the unit answered with a damaged frame (%1)").arg(QLatin1String(what));
    return false;
}

void BlockLink::Drain(std::size_t count) {
    // The buffer caps the count at 10. The read's result is ignored because the exchange has
    // already failed.
    std::array<std::uint8_t, kReadBlockDrain> discard{};
    (void)line_.Read(std::min(count, discard.size()), discard.data());
}

bool BlockLink::ReadBlock(std::uint8_t code, std::size_t n, std::uint8_t* dst) {
    if (n > kMaxReadLength || (n > 0 && dst == nullptr)) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    frameFailure_.clear();
    // The last byte is the checksum worked out in advance: block 4 is asked for with 01 04 FA.
    const std::array<std::uint8_t, 3> request{kReadRequest, code,
                                              static_cast<std::uint8_t>(0xFE - code)};
    if (!line_.Write(request.size(), request.data())) {
        return false;
    }
    std::array<std::uint8_t, kMaxReadLength + 2> reply{};
    const std::size_t replySize = n + 2;
    if (!line_.Read(replySize, reply.data())) {
        return false;
    }
    if (reply[0] != n) {
        Drain(kReadBlockDrain);
        return Damaged("a wrong length byte");
    }
    // The full expected reply has been read by now, so nothing is drained.
    if (Sum(reply.data(), replySize) != 0xFF) {
        return Damaged("a wrong checksum");
    }
    std::copy_n(reply.begin() + 1, n, dst);
    return true;
}

bool BlockLink::WriteBlock(std::uint8_t code, std::size_t n, const std::uint8_t* src) {
    if (n > kMaxWriteLength || (n > 0 && src == nullptr)) {
        return false;
    }
    std::lock_guard<std::mutex> guard(lock_);
    frameFailure_.clear();
    std::array<std::uint8_t, kMaxWriteLength + 3> frame{};
    // The low hex digit counts the bytes between this one and the checksum, the code included: 8
    // data bytes give 0xF9, with the checksum at index 10.
    frame[0] = static_cast<std::uint8_t>(0xF1 + n);
    frame[1] = code;
    std::copy_n(src, n, frame.begin() + 2);
    frame[n + 2] = Checksum(frame.data(), n + 2);
    if (!line_.Write(n + 3, frame.data())) {
        return false;
    }
    std::array<std::uint8_t, 2> ack{};
    if (!line_.Read(ack.size(), ack.data())) {
        return false;
    }
    if (ack[0] != kWriteAck0) {
        Drain(kWriteBlockDrain);
        return Damaged("a wrong acknowledgement");
    }
    // Both reply bytes are already read, so a wrong second one needs no drain.
    return ack[1] == kWriteAck1 || Damaged("a wrong acknowledgement");
}

bool BlockLink::ShortCommand(const std::uint8_t* frame, std::size_t size, std::uint8_t ack0,
                             std::uint8_t ack1) {
    std::lock_guard<std::mutex> guard(lock_);
    frameFailure_.clear();
    if (!line_.Write(size, frame)) {
        return false;
    }
    std::array<std::uint8_t, 2> ack{};
    if (!line_.Read(ack.size(), ack.data())) {
        return false;
    }
    if (ack[0] != ack0) {
        Drain(kShortCommandDrain);
        return Damaged("a wrong acknowledgement");
    }
    return ack[1] == ack1 || Damaged("a wrong acknowledgement");
}

// Both frame and acknowledgement are constant and already sum to 0xFF.
bool BlockLink::CommitEeprom() {
    const std::array<std::uint8_t, 2> frame{0x20, 0xDF};
    return ShortCommand(frame.data(), frame.size(), 0x20, 0xDF);
}

// Backlight goes before contrast here, the reverse of their order in read block 1.
bool BlockLink::WriteDisplay(std::uint8_t backlight, std::uint8_t contrast, std::uint8_t windows,
                             const std::array<std::uint8_t, 4>& params) {
    std::array<std::uint8_t, 9> frame{0x87,      backlight, contrast,  windows, params[0],
                                      params[1], params[2], params[3], 0};
    frame[8] = Checksum(frame.data(), 8);
    return ShortCommand(frame.data(), frame.size(), 0x80, 0x7F);
}

bool BlockLink::SetPwmOutput(std::uint8_t channel, std::uint8_t value) {
    std::array<std::uint8_t, 4> frame{0x92, channel, value, 0};
    frame[3] = Checksum(frame.data(), 3);
    return ShortCommand(frame.data(), frame.size(), 0x90, 0x6F);
}

bool BlockLink::WriteState(std::uint8_t value, std::uint8_t mask) {
    std::array<std::uint8_t, 4> frame{0x32, value, mask, 0};
    frame[3] = Checksum(frame.data(), 3);
    return ShortCommand(frame.data(), frame.size(), 0x30, 0xCF);
}

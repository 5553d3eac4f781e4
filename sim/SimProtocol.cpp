/*
 * Checks one request frame, carries it out on the unit's memory and builds the reply bytes. Answer
 * tests length and checksum first, then picks the case by the first byte; whatever matches no
 * fixed command is taken as a block write. Storing to the EEPROM is not done here but handed to
 * the caller as an action beside the acknowledgement.
 */
#include "sim/SimProtocol.h"

#include "sim/SimFramer.h"
#include "sim/SimMemory.h"

#include <algorithm>
#include <numeric>

namespace {
constexpr std::uint8_t kReadBlock = 0x01;
constexpr std::uint8_t kCommit = 0x20;
constexpr std::uint8_t kWriteState = 0x32;
constexpr std::uint8_t kWriteDisplay = 0x87;
constexpr std::uint8_t kSetPwm = 0x92;
constexpr std::uint8_t kReserveChannel3 = 2;
constexpr std::uint8_t kMaxPercent = 100;
}  // namespace

// The sum is cut to its low byte: 01 10 gives FF - 11 = EE, and a frame including its checksum
// adds up to FF modulo 256.
std::uint8_t SimProtocol::Checksum(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint8_t>(0xFF - std::accumulate(bytes.begin(), bytes.end(), 0u));
}

// A request starting with 92 is acknowledged by 90 6F.
std::vector<std::uint8_t> SimProtocol::Ack(std::uint8_t first) {
    const auto high = static_cast<std::uint8_t>(first & 0xF0);
    return {high, static_cast<std::uint8_t>(0xFF - high)};
}

std::vector<std::uint8_t> SimProtocol::Refusal(std::uint8_t first) {
    return {static_cast<std::uint8_t>(first & 0xF0), 0x00};
}

std::vector<std::uint8_t> SimProtocol::BlockReply(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> reply;
    reply.reserve(data.size() + 2);
    reply.push_back(static_cast<std::uint8_t>(data.size()));
    reply.insert(reply.end(), data.begin(), data.end());
    // The count byte is summed too, so data 10 20 goes out as 02 10 20 CD.
    reply.push_back(Checksum(reply));
    return reply;
}

SimAnswer SimProtocol::Answer(std::span<const std::uint8_t> frame, SimMemory& memory) {
    SimAnswer answer;
    // The fixed indexes into the frame further down rely on this length test.
    if (frame.empty() || frame.size() != SimFramer::FrameLength(frame[0]))
        return answer;
    if (Checksum(frame.first(frame.size() - 1)) != frame.back())
        return answer;

    const std::uint8_t first = frame[0];
    switch (first) {
        case kReadBlock: {
            const std::uint8_t code = frame[1];
            if (SimMemory::ReadLength(code) == 0)
                return answer;
            answer.reply = BlockReply(memory.ReadBlock(code));
            return answer;
        }
        case kCommit:
            answer.reply = Ack(first);
            answer.action = SimAnswer::Action::Commit;
            return answer;
        case kWriteState:
            memory.ApplyState(frame[1], frame[2]);
            answer.reply = Ack(first);
            return answer;
        case kWriteDisplay: {
            std::array<std::uint8_t, 4> params{};
            std::copy_n(frame.begin() + 4, 4, params.begin());
            memory.ApplyDisplay(frame[1], frame[2], frame[3], params);
            answer.reply = Ack(first);
            return answer;
        }
        case kSetPwm:
            if (frame[1] != kReserveChannel3) {
                answer.reply = Refusal(first);
                return answer;
            }
            // A percentage above 100 is capped and still acknowledged: 200 is passed on as 100.
            memory.SetResPwm3(std::min(frame[2], kMaxPercent));
            answer.reply = Ack(first);
            return answer;
        default:
            break;
    }
    // Write block: F0 + n + 1, code, n data bytes, checksum.
    const std::uint8_t code = frame[1];
    // Size minus 3 leaves out the first byte, the code and the checksum, so a 5-byte frame carries
    // 2 data bytes.
    const std::span<const std::uint8_t> data = frame.subspan(2, frame.size() - 3);
    answer.reply = memory.ApplyWriteBlock(code, data) ? Ack(first) : Refusal(first);
    return answer;
}

#include "sim/SimFramer.h"

#include <numeric>

std::size_t SimFramer::FrameLength(std::uint8_t first) {
    switch (first) {
        case 0x01:  // read block
            return 3;
        case 0x20:  // commit to EEPROM
            return 2;
        case 0x32:  // state bits
            return 4;
        case 0x87:  // display
            return 9;
        case 0x92:  // PWM output
            return 4;
        default:
            break;
    }
    // Write block: high nibble F, low nibble the bytes between it and the checksum.
    if ((first & 0xF0) == 0xF0 && (first & 0x0F) != 0)
        return static_cast<std::size_t>(first & 0x0F) + 2;
    return 0;
}

std::vector<SimFramer::Frame> SimFramer::Push(std::span<const std::uint8_t> bytes,
                                              std::int64_t nowMs) {
    std::vector<Frame> frames = Expire(nowMs);
    if (bytes.empty())
        return frames;
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    lastByteMs_ = nowMs;
    Scan(frames);
    return frames;
}

std::vector<SimFramer::Frame> SimFramer::Expire(std::int64_t nowMs) {
    std::vector<Frame> frames;
    if (buffer_.empty() || nowMs - lastByteMs_ < kInterByteTimeoutMs)
        return frames;
    // Everything still buffered is as old as the stalled frame: search it to the
    // end and keep no partial frame.
    while (!buffer_.empty()) {
        buffer_.pop_front();
        ++dropped_;
        Scan(frames);
    }
    return frames;
}

std::optional<std::int64_t> SimFramer::Deadline() const {
    if (buffer_.empty())
        return std::nullopt;
    return lastByteMs_ + kInterByteTimeoutMs;
}

bool SimFramer::TakeTrailingFrame(std::vector<Frame>& frames) {
    for (std::size_t start = 1; start < buffer_.size(); ++start) {
        const std::size_t length = FrameLength(buffer_[start]);
        if (length == 0 || start + length != buffer_.size())
            continue;
        const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(start);
        if ((std::accumulate(begin, buffer_.end(), 0u) & 0xFF) != 0xFF)
            continue;
        frames.emplace_back(begin, buffer_.end());
        dropped_ += start;
        buffer_.clear();
        return true;
    }
    return false;
}

void SimFramer::Scan(std::vector<Frame>& frames) {
    while (!buffer_.empty()) {
        const std::size_t length = FrameLength(buffer_.front());
        if (length == 0) {
            buffer_.pop_front();
            ++dropped_;
            continue;
        }
        if (buffer_.size() < length) {
            // The program sends one request and waits for its reply, so a
            // complete request that ends the buffer is the one it sent, and a
            // partial frame in front of it is noise.
            if (!TakeTrailingFrame(frames))
                return;
            continue;
        }
        const auto end = buffer_.begin() + static_cast<std::ptrdiff_t>(length);
        const unsigned sum = std::accumulate(buffer_.begin(), end, 0u);
        if ((sum & 0xFF) != 0xFF) {
            buffer_.pop_front();
            ++dropped_;
            continue;
        }
        frames.emplace_back(buffer_.begin(), end);
        buffer_.erase(buffer_.begin(), end);
    }
}

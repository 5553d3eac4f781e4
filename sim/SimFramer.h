#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

// Cuts the bytes the unit receives into request frames. The first byte of a
// request tells its length; a frame counts only when its bytes sum to 0xFF.
// Bytes that cannot start a request, a frame with a bad checksum and a partial
// frame that stalls for longer than the inter-byte timeout are dropped one
// byte at a time, and the search goes on from the next byte. A partial frame
// is also dropped at once when a complete request ends the bytes behind it.
class SimFramer {
public:
    using Frame = std::vector<std::uint8_t>;
    static constexpr std::int64_t kInterByteTimeoutMs = 100;

    // Length of the request that `first` starts; 0 when no request starts so.
    static std::size_t FrameLength(std::uint8_t first);

    // Adds bytes received at `nowMs`; returns the complete frames they finish.
    std::vector<Frame> Push(std::span<const std::uint8_t> bytes, std::int64_t nowMs);
    // Drops a partial frame that has stalled past the timeout at `nowMs`;
    // returns any frames found in the bytes behind it.
    std::vector<Frame> Expire(std::int64_t nowMs);
    // When a stalled partial frame will be dropped; none when nothing waits.
    std::optional<std::int64_t> Deadline() const;

    // Forgets a partial frame (the line went away).
    void Clear() { buffer_.clear(); }
    std::size_t Pending() const { return buffer_.size(); }
    std::uint64_t DroppedBytes() const { return dropped_; }

private:
    void Scan(std::vector<Frame>& frames);
    bool TakeTrailingFrame(std::vector<Frame>& frames);

    std::deque<std::uint8_t> buffer_;
    std::int64_t lastByteMs_ = 0;
    std::uint64_t dropped_ = 0;
};

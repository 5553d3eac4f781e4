#pragma once

#include "sim/SimFaults.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// The replies on their way out, each byte with the time it is due. With a
// byte time every byte waits for the one before it to be on the wire; gaps of
// the gap fault come on top.
class SimTransmitter {
public:
    // `byteNs` 0 sends every reply at once.
    explicit SimTransmitter(std::int64_t byteNs = 0) : byteNs_(byteNs) {}

    void Queue(const SimDelivery& delivery, std::int64_t nowNs);
    std::optional<std::int64_t> NextDue() const;
    // The bytes due at `nowNs`, oldest first; they stay queued until Consume.
    std::vector<std::uint8_t> Due(std::int64_t nowNs) const;
    void Consume(std::size_t count);
    void Clear();
    bool Empty() const { return queue_.empty(); }

private:
    struct Timed {
        std::uint8_t byte;
        std::int64_t dueNs;
    };
    std::int64_t byteNs_;
    std::int64_t lastDueNs_ = 0;
    std::deque<Timed> queue_;
};

/*
 * Gives each outgoing byte a due time and hands out those whose time has come; they stay queued
 * until Consume, so a partial write loses nothing.
 */
#include "sim/SimTransmitter.h"

#include <algorithm>

// With a byte time of 1 ms, three bytes queued at 0 fall due at 1, 2 and 3 ms, and one queued at 1
// ms follows at 4.
void SimTransmitter::Queue(const SimDelivery& delivery, std::int64_t nowNs) {
    std::int64_t at = std::max(nowNs, queue_.empty() ? nowNs : lastDueNs_);
    for (std::size_t i = 0; i < delivery.bytes.size(); ++i) {
        // The gap goes before the byte with index gapAfter; 0 delays the whole delivery.
        if (delivery.gapMs > 0 && i == delivery.gapAfter)
            at += std::int64_t{delivery.gapMs} * 1000000;
        at += byteNs_;
        queue_.push_back(Timed{delivery.bytes[i], at});
    }
    if (!queue_.empty())
        lastDueNs_ = queue_.back().dueNs;
}

std::optional<std::int64_t> SimTransmitter::NextDue() const {
    if (queue_.empty())
        return std::nullopt;
    return queue_.front().dueNs;
}

std::vector<std::uint8_t> SimTransmitter::Due(std::int64_t nowNs) const {
    std::vector<std::uint8_t> bytes;
    for (const Timed& t : queue_) {
        if (t.dueNs > nowNs)
            break;
        bytes.push_back(t.byte);
    }
    return bytes;
}

void SimTransmitter::Consume(std::size_t count) {
    queue_.erase(queue_.begin(),
                 queue_.begin() + static_cast<std::ptrdiff_t>(std::min(count, queue_.size())));
}

void SimTransmitter::Clear() {
    queue_.clear();
}

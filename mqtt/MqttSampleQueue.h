#pragma once

#include "remote/RemoteState.h"

#include <deque>
#include <optional>

// The states waiting for the broker, at most `capacity` of them: when full,
// the oldest goes to make room and is counted as dropped. Not thread-safe;
// the publisher guards it.
class MqttSampleQueue {
public:
    explicit MqttSampleQueue(int capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

    void Push(const RemoteState& state);
    // The oldest state, taken out.
    std::optional<RemoteState> Pop();
    // Puts a state that could not be sent back in front, unless the queue
    // filled up meanwhile (then it counts as dropped).
    void PutBack(RemoteState state);

    bool Empty() const { return states_.empty(); }
    int Size() const { return static_cast<int>(states_.size()); }
    long long Dropped() const { return dropped_; }

private:
    std::size_t capacity_;
    std::deque<RemoteState> states_;
    long long dropped_ = 0;
};

/*
 * A first-in, first-out queue that favours new states: Push gives up the oldest when full, and
 * PutBack gives up its own state rather than displace a newer one.
 */
#include "mqtt/MqttSampleQueue.h"

void MqttSampleQueue::Push(const RemoteState& state) {
    if (states_.size() >= capacity_) {
        states_.pop_front();
        ++dropped_;
    }
    states_.push_back(state);
}

std::optional<RemoteState> MqttSampleQueue::Pop() {
    if (states_.empty())
        return std::nullopt;
    RemoteState state = std::move(states_.front());
    states_.pop_front();
    return state;
}

void MqttSampleQueue::PutBack(RemoteState state) {
    if (states_.size() >= capacity_) {
        ++dropped_;
        return;
    }
    states_.push_front(std::move(state));
}

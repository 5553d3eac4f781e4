#pragma once

#include "mqtt/MqttPublisher.h"
#include "remote/RemoteState.h"

#include <memory>

class BlockLink;
class SettingsStore;
struct CtlArguments;

// korvelctl serve's MQTT side: the publisher built from the options, its
// connection told on standard error as it changes, and the unit's firmware
// version read once the unit answers. Does nothing without --mqtt.
class ServeMqtt {
public:
    ServeMqtt(const CtlArguments& arguments, SettingsStore& store, BlockLink& link);
    ~ServeMqtt();

    ServeMqtt(const ServeMqtt&) = delete;
    ServeMqtt& operator=(const ServeMqtt&) = delete;

    // The exit status when serve cannot go on (2 for a password file or a CA
    // file that cannot be used), else 0.
    int Start();
    // After each tick: tells changes of the connection, reads the firmware
    // version when still unknown and the unit answers, and adds the
    // publisher's status to `state`.
    void AfterTick(RemoteState& state);
    void Publish(const RemoteState& state);

private:
    void TellChanges();

    const CtlArguments& arguments_;
    SettingsStore& store_;
    BlockLink& link_;
    std::unique_ptr<MqttPublisher> publisher_;
    unsigned long long toldChanges_ = 0;
    bool firmwareKnown_ = false;
};

#pragma once

#include "mqtt/MqttConfig.h"
#include "remote/RemoteState.h"

#include <QString>

#include <memory>

// How the publisher's connection goes, for the status and the metrics.
struct MqttStatus {
    bool connected = false;
    long long dropped = 0;           // samples that never reached the broker
    long long published = 0;         // state messages handed to the broker
    QString problem;                 // why the last attempt failed or the connection ended
    int retrySeconds = 0;            // the wait before the next attempt, after a problem
    unsigned long long changes = 0;  // grows whenever `connected` or `problem` changes
};

// Publishes the unit's state on an MQTT broker through libmosquitto, with
// Home Assistant's discovery configs and the availability topic whose last
// will is "offline". Its own threads connect, reconnect with growing waits
// and publish; Publish only queues a copy, so no broker, slow or gone, delays
// the caller. It subscribes to nothing.
class MqttPublisher {
public:
    explicit MqttPublisher(MqttConfig config);
    // Stop().
    ~MqttPublisher();

    MqttPublisher(const MqttPublisher&) = delete;
    MqttPublisher& operator=(const MqttPublisher&) = delete;

    // Sets up the client and starts its threads, which go on trying to reach
    // the broker; false with a message for a configuration that cannot work
    // (a CA file that cannot be read, a bad unit id).
    bool Start(QString& error);
    // From any thread: queues a copy of `state` for the state topic; its
    // logged parameters are what the discovery configs announce.
    void Publish(const RemoteState& state);
    // The unit's firmware version for the device Home Assistant shows.
    void SetFirmware(const QString& version);
    MqttStatus Status() const;
    // Says "offline" on the availability topic when connected, disconnects
    // and ends the threads. Safe to repeat.
    void Stop();

    const MqttConfig& Config() const { return config_; }

private:
    struct Impl;
    MqttConfig config_;
    std::unique_ptr<Impl> d_;
};

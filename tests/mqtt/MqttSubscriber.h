#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// A message as a subscriber received it.
struct MqttReceived {
    QByteArray topic;
    QByteArray payload;
    bool retained = false;
    std::chrono::steady_clock::time_point at;
};

// A subscriber on libmosquitto, on its own thread, that keeps every message
// it receives; what the tests and benchmarks see of the broker.
class MqttSubscriber {
public:
    MqttSubscriber();
    ~MqttSubscriber();

    MqttSubscriber(const MqttSubscriber&) = delete;
    MqttSubscriber& operator=(const MqttSubscriber&) = delete;

    // Connects to 127.0.0.1:`port` (TLS with `caFile` when given) and
    // subscribes to `topics`; true once the broker granted them.
    bool Subscribe(quint16 port, const QList<QByteArray>& topics, const QString& caFile = {},
                   const QString& user = {}, const QString& password = {});
    QList<MqttReceived> Messages() const;
    // The latest message on `topic`, if any came.
    std::optional<MqttReceived> Latest(const QByteArray& topic) const;
    // Called on the subscriber's thread for each message (the benchmark's clock).
    void OnMessage(std::function<void(const MqttReceived&)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

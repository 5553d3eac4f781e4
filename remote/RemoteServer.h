#pragma once

#include "remote/RemoteConfig.h"
#include "remote/RemoteState.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class RemoteHttp;

// The remote view: the live page, the JSON API, the stream of samples and the
// metrics, served on a thread of its own. The monitoring hands it a copy of
// each period's state; no client, slow or many, delays the caller.
class RemoteServer {
public:
    using StopHandler = RemoteStopHandler;

    explicit RemoteServer(RemoteConfig config, StopHandler onStop = {});
    ~RemoteServer();

    RemoteServer(const RemoteServer&) = delete;
    RemoteServer& operator=(const RemoteServer&) = delete;

    // Listens; false with a message when it cannot.
    bool Start(QString& error);
    quint16 Port() const { return port_; }
    const RemoteConfig& Config() const { return config_; }

    // From any thread: a copy goes to the server's thread.
    void Publish(const RemoteState& state);
    // The streams open now: the viewers of the live page and the API's readers.
    int Viewers() const { return viewers_.load(); }

private:
    void StartThreadWithoutStopSignals();

    RemoteConfig config_;
    StopHandler onStop_;
    QThread thread_;
    RemoteHttp* http_ = nullptr;
    quint16 port_ = 0;
    std::atomic<int> viewers_{0};
};

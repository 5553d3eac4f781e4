#pragma once

#include "app/WindowState.h"
#include "model/DocumentObserver.h"
#include "remote/RemoteSettings.h"
#include "remote/RemoteState.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MainStatusBar;
class RemoteServer;
class UnitJobRunner;

// The window's remote view: runs the server as the "Удалённый доступ" page
// says, hands it each sample and each change of the link or the status, shows
// the viewers in the status bar and turns a remote stop into the countdown's
// stop command, noted in the status bar and the comments file.
class RemoteController : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    RemoteController(const WindowStateSources& sources, UnitJobRunner& jobs, MainStatusBar& status,
                     QObject* parent = nullptr);
    ~RemoteController() override;

    // Starts, stops or restarts the server; one that cannot start says why in
    // the status bar. The token is read from its file.
    void Follow(const RemoteSettings& settings, const QByteArray& token);
    bool Serving() const { return server_ != nullptr; }
    quint16 Port() const;

    // Where the state learns how the MQTT publisher beside the server does.
    void SetMqttStatus(std::function<std::optional<RemoteMqtt>()> status) {
        mqttStatus_ = std::move(status);
    }

    // After each tick of the window's timer.
    void OnTick();
    void OnSampleAppended(const DataSample& sample) override;

private:
    void Publish(bool always);

    std::function<std::optional<RemoteMqtt>()> mqttStatus_;
    void OnRemoteStop(const QString& address);

    WindowStateSources sources_;
    UnitJobRunner& jobs_;
    MainStatusBar& status_;
    std::unique_ptr<RemoteServer> server_;
    RemoteState last_;
};

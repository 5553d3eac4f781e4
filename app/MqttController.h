#pragma once

#include "app/WindowState.h"
#include "model/DocumentObserver.h"
#include "mqtt/MqttSettings.h"
#include "remote/RemoteState.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class MainStatusBar;
class MqttPublisher;

// The window's MQTT publishing: runs the publisher as the "Удалённый доступ"
// page says, hands it each sample and each change of the link or the status,
// and tells in the status bar how the broker connection goes.
class MqttController : public QObject, public DocumentObserver {
    Q_OBJECT
public:
    // `devicePath` names the unit when the settings give no unit id.
    MqttController(const WindowStateSources& sources, MainStatusBar& status, QString devicePath,
                   QObject* parent = nullptr);
    ~MqttController() override;

    // Starts, stops or restarts the publisher; one that cannot start says why
    // in the status bar.
    void Follow(const MqttSettings& settings, const QByteArray& password);
    bool Publishing() const { return publisher_ != nullptr; }
    // The unit id in use, while publishing.
    QString UnitId() const;
    // The broker connection and the samples dropped, while publishing, for the
    // remote view's state and metrics.
    std::optional<RemoteMqtt> Status() const;

    // After each tick of the window's timer.
    void OnTick();
    void OnSampleAppended(const DataSample& sample) override;

private:
    void Publish();
    void TellChanges();

    WindowStateSources sources_;
    MainStatusBar& status_;
    QString devicePath_;
    std::unique_ptr<MqttPublisher> publisher_;
    RemoteState last_;
    unsigned long long toldChanges_ = 0;
};

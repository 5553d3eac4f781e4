#include "app/MqttController.h"

#include "app/CountdownController.h"
#include "app/StatusBar.h"
#include "engine/Countdown.h"
#include "engine/MonitorCycle.h"
#include "model/KorDoc.h"
#include "mqtt/MqttPublisher.h"
#include "mqtt/MqttUnitId.h"
#include "remote/RemoteStateBuilder.h"

#include <QSysInfo>

namespace {
constexpr int kNoteMs = 10000;
}  // namespace

MqttController::MqttController(const Sources& sources, MainStatusBar& status, QString devicePath,
                               QObject* parent)
    : QObject(parent), sources_(sources), status_(status), devicePath_(std::move(devicePath)) {
    sources_.doc.AddObserver(this);
}

MqttController::~MqttController() {
    sources_.doc.RemoveObserver(this);
    publisher_.reset();
}

void MqttController::Follow(const MqttSettings& settings, const QByteArray& password) {
    publisher_.reset();
    toldChanges_ = 0;
    if (!settings.enabled)
        return;
    auto publisher = std::make_unique<MqttPublisher>(
        settings.Config(password, mqtt_unit_id::Default(QSysInfo::machineHostName(), devicePath_)));
    QString error;
    if (!publisher->Start(error)) {
        status_.showMessage(tr("MQTT не включён: %1").arg(error), kNoteMs);
        return;
    }
    publisher_ = std::move(publisher);
    last_ = RemoteState();
    Publish();
}

std::optional<RemoteMqtt> MqttController::Status() const {
    if (!publisher_)
        return std::nullopt;
    const MqttStatus status = publisher_->Status();
    return RemoteMqtt{status.connected, status.dropped};
}

QString MqttController::UnitId() const {
    return publisher_ ? publisher_->Config().unitId : QString();
}

void MqttController::OnTick() {
    if (!publisher_)
        return;
    TellChanges();
    Publish();
}

void MqttController::OnSampleAppended(const DataSample&) {
    if (publisher_)
        Publish();
}

void MqttController::Publish() {
    const BlockSettings& unit = sources_.doc.Settings;
    if (unit.FwVersionMajor != 0 || unit.FwVersionMinor != 0)
        publisher_->SetFirmware(
            QStringLiteral("%1.%2").arg(unit.FwVersionMajor).arg(unit.FwVersionMinor));
    const CCountdown& countdown = sources_.countdown.Countdown();
    RemoteState state = BuildRemoteState(
        sources_.doc, RemoteParameters(sources_.params, sources_.graphs, sources_.colours),
        countdown.Running() ? countdown.RemainingText() : QString(), sources_.cycle.FailedPolls());
    // Each new sample, and each change of the link or the status between them.
    if (state.sample == last_.sample && state.link == last_.link && state.state == last_.state &&
        state.logOpen == last_.logOpen && last_.time.isValid())
        return;
    const MqttStatus status = publisher_->Status();
    state.mqtt = RemoteMqtt{status.connected, status.dropped};
    last_ = state;
    publisher_->Publish(state);
}

void MqttController::TellChanges() {
    const MqttStatus status = publisher_->Status();
    if (status.changes == toldChanges_)
        return;
    toldChanges_ = status.changes;
    const QString broker = MqttBrokerText(publisher_->Config());
    status_.showMessage(
        status.connected
            ? tr("MQTT: соединение с %1").arg(broker)
            : tr("MQTT: %1; новая попытка через %2 с").arg(status.problem).arg(status.retrySeconds),
        kNoteMs);
}

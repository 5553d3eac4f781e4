/*
 * Runs an MQTT publisher while the settings enable it and feeds it the window's state. Follow
 * replaces the publisher; after that, timer ticks and appended samples both lead to Publish, which
 * drops a state that tells no more than the last one sent. A null publisher_ means publishing is
 * off, and Publish and TellChanges rely on their callers having checked that.
 */
#include "app/MqttController.h"

#include "model/Document.h"
#include "model/UnitSettings.h"
#include "mqtt/MqttPublisher.h"
#include "mqtt/MqttUnitId.h"
#include "ui/common/MainStatusBar.h"

#include <QSysInfo>

namespace {
constexpr int kNoteMs = 10000;
}  // namespace

MqttController::MqttController(const WindowStateSources& sources, MainStatusBar& status,
                               QString devicePath, QObject* parent)
    : QObject(parent), sources_(sources), status_(status), devicePath_(std::move(devicePath)) {
    sources_.doc.AddObserver(this);
}

MqttController::~MqttController() {
    // Unsubscribing comes first, so no sample can arrive while the publisher is being torn down.
    sources_.doc.RemoveObserver(this);
    publisher_.reset();
}

void MqttController::Follow(const MqttSettings& settings, const QByteArray& password) {
    // The old publisher goes before anything else, so disabled settings or a failed start leave
    // publishing off. The count of told changes restarts with it.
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
    const BlockSettings& unit = sources_.doc.Unit().Settings;
    // Version 0.0 counts as not known yet and is not passed on; 0.3 is, as "0.3".
    if (unit.FwVersionMajor != 0 || unit.FwVersionMinor != 0)
        publisher_->SetFirmware(
            QStringLiteral("%1.%2").arg(unit.FwVersionMajor).arg(unit.FwVersionMinor));
    RemoteState state = BuildWindowState(sources_);
    if (last_.time.isValid() && !TellsMore(state, last_))
        return;
    // The broker's status is read only for a state that will really go out.
    const MqttStatus status = publisher_->Status();
    state.mqtt = RemoteMqtt{status.connected, status.dropped};
    last_ = state;
    publisher_->Publish(state);
}

void MqttController::TellChanges() {
    const MqttStatus status = publisher_->Status();
    // At most one message per tick: several changes between two ticks are told as the latest
    // status.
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

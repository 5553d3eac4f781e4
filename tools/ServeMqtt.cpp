/*
 * Ties serve to an MqttPublisher: Start fills its configuration from the options, AfterTick tells
 * how the connection fares and learns the firmware version, and Publish passes states on. A null
 * publisher_ means MQTT is off, and AfterTick and Publish then do nothing. Start comes first; on a
 * tick AfterTick comes before Publish, since it writes the publisher's status into the state to be
 * sent.
 */
#include "tools/ServeMqtt.h"

#include "engine/UnitCommands.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/BlockSettings.h"
#include "mqtt/MqttUnitId.h"
#include "platform/SecretFile.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"

#include <QSysInfo>

namespace {

constexpr int kUsage = 2;
const QString kPrefix = QStringLiteral("MQTT: ");

}  // namespace

ServeMqtt::ServeMqtt(const CtlArguments& arguments, SettingsStore& store, BlockLink& link)
    : arguments_(arguments), store_(store), link_(link) {}

ServeMqtt::~ServeMqtt() = default;

int ServeMqtt::Start() {
    const MqttArguments& a = arguments_.mqtt;
    if (!a.Enabled())
        return 0;
    MqttConfig config;
    config.host = a.host;
    config.port = static_cast<quint16>(a.port);
    config.user = a.user;
    config.caFile = a.caFile;
    config.queueCapacity = a.queue;
    config.unitId = a.unitId;
    if (config.unitId.isEmpty()) {
        // --port wins over the stored device, the same choice korvelctl makes when it opens the
        // line, so the default id is built from the device in use.
        const QString device =
            arguments_.port.isEmpty() ? Rs232Port::StoredDevicePath(store_) : arguments_.port;
        config.unitId = mqtt_unit_id::Default(QSysInfo::machineHostName(), device);
    }
    QString error;
    if (!a.passwordFile.isEmpty() &&
        !secret_file::ReadFirstLine(a.passwordFile, config.password, error)) {
        console::Err(kPrefix + error);
        return kUsage;
    }
    publisher_ = std::make_unique<MqttPublisher>(config);
    // On failure publisher_ stays set, but RunServe ends at the nonzero status before a tick can
    // use it.
    if (!publisher_->Start(error)) {
        console::Err(kPrefix + error);
        return kUsage;
    }
    console::Err(kPrefix + QStringLiteral("publishing on %1 under korvel/%2/")
                               .arg(MqttBrokerText(config), config.unitId));
    return 0;
}

void ServeMqtt::AfterTick(RemoteState& state) {
    if (!publisher_)
        return;
    TellChanges();
    // Reads the version only while the link is ok and until one read succeeds; a failed read is
    // tried again on a later tick. With test data the unit is not asked.
    if (!firmwareKnown_ && !arguments_.testData && state.link == QLatin1String("ok")) {
        BlockSettings settings;
        if (unit_commands::ReadFirmwareVersion(link_, settings).ok) {
            firmwareKnown_ = true;
            publisher_->SetFirmware(
                QStringLiteral("%1.%2").arg(settings.FwVersionMajor).arg(settings.FwVersionMinor));
        }
    }
    const MqttStatus status = publisher_->Status();
    state.mqtt = RemoteMqtt{status.connected, status.dropped};
}

void ServeMqtt::Publish(const RemoteState& state) {
    if (publisher_)
        publisher_->Publish(state);
}

// Goes by the publisher's change counter, not by the connected flag. Several changes between two
// ticks give one line for the latest status: from 3 told to 5 seen, one line is printed and 5 is
// remembered.
void ServeMqtt::TellChanges() {
    const MqttStatus status = publisher_->Status();
    if (status.changes == toldChanges_)
        return;
    toldChanges_ = status.changes;
    if (status.connected) {
        console::Err(kPrefix +
                     QStringLiteral("connected to %1").arg(MqttBrokerText(publisher_->Config())));
        return;
    }
    console::Err(kPrefix + QStringLiteral("%1; trying again in %2 s (%3 samples dropped so far)")
                               .arg(status.problem)
                               .arg(status.retrySeconds)
                               .arg(status.dropped));
}

/*
 * Moves the MQTT settings between the store and memory, and turns them with a separately supplied
 * password into the publisher's configuration. Load and Save use the same keys, so a new field
 * belongs in both.
 */
#include "mqtt/MqttSettings.h"

#include "mqtt/MqttSection.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

namespace {
using namespace keys::mqtt;
}  // namespace

MqttSettings MqttSettings::Load(const SettingsStore& store) {
    MqttSettings s;
    // Only a stored 1 turns publishing on; any other number counts as off.
    s.enabled = store.ReadInt(kSection, kEnabled, 0) == 1;
    // A missing value keeps the member's default address.
    s.broker = store.ReadString(kSection, kBroker).value_or(s.broker);
    s.user = store.ReadString(kSection, kUser).value_or(QString());
    s.caFile = store.ReadString(kSection, kCaFile).value_or(QString());
    s.unitId = store.ReadString(kSection, kUnitId).value_or(QString());
    return s;
}

bool MqttSettings::Save(SettingsStore& store) const {
    bool ok = store.WriteInt(kSection, kEnabled, enabled ? 1 : 0);
    // The write stands before `&& ok`, so one failure does not skip the remaining values.
    ok = store.WriteString(kSection, kBroker, broker) && ok;
    ok = store.WriteString(kSection, kUser, user) && ok;
    ok = store.WriteString(kSection, kCaFile, caFile) && ok;
    ok = store.WriteString(kSection, kUnitId, unitId) && ok;
    return ok;
}

QString MqttSettings::PasswordPath(const SettingsStore& store) {
    return QFileInfo(store.FilePath()).absolutePath() + QStringLiteral("/mqtt.password");
}

MqttConfig MqttSettings::Config(const QByteArray& password, const QString& defaultUnitId) const {
    MqttConfig config;
    ParseMqttBroker(broker, config.host, config.port);
    config.user = user;
    // A password without a user is left out.
    config.password = user.isEmpty() ? QByteArray() : password;
    config.caFile = caFile;
    config.unitId = unitId.isEmpty() ? defaultUnitId : unitId;
    return config;
}

#pragma once

#include "mqtt/MqttConfig.h"

#include <QByteArray>
#include <QString>

class SettingsStore;

// The window's MQTT publishing as the "MQTT" section stores it; the password
// is kept beside the settings file in an owner-only file of its own.
struct MqttSettings {
    bool enabled = false;  // off unless the operator turns it on
    QString broker = QStringLiteral("127.0.0.1:1883");
    QString user;
    QString caFile;
    QString unitId;  // empty: made from the host name and the serial device

    bool operator==(const MqttSettings&) const = default;

    static MqttSettings Load(const SettingsStore& store);
    bool Save(SettingsStore& store) const;

    // The password file of the store: "mqtt.password" beside its settings file.
    static QString PasswordPath(const SettingsStore& store);

    // The publisher's configuration; `defaultUnitId` stands in for an empty id.
    MqttConfig Config(const QByteArray& password, const QString& defaultUnitId) const;
};

#pragma once

#include "mqtt/MqttSettings.h"
#include "pagelogic/FieldExchange.h"

#include <QByteArray>
#include <QString>

#include <optional>

class SettingsStore;

// The MQTT part of the "Удалённый доступ" page without its window: whether
// the window publishes on a broker, which one, as whom, with which CA and
// under which unit id; the checks, and what "Применить" stores (the section,
// and the password in its owner-only file).
class MqttPageLogic {
public:
    enum Field { kBroker = 0, kUser = 1, kCaFile = 2, kUnitId = 3 };

    struct Texts {
        bool enabled = false;
        QString broker;
        QString user;
        QString password;
        QString caFile;
        QString unitId;

        bool operator==(const Texts&) const = default;
    };

    static Texts Shown(const MqttSettings& settings, const QByteArray& password);
    // The first field that fails: a broker that is no HOST:PORT, a user
    // without a password or a password without a user, a CA file that cannot
    // be read, a unit id with characters a topic cannot hold.
    static std::optional<field_exchange::Refusal> Check(const Texts& texts);
    // Checks, then stores the section and the password file (removed when
    // the password is empty); `taken` becomes the settings stored.
    static std::optional<field_exchange::Refusal> Apply(const Texts& texts, SettingsStore& store,
                                                        MqttSettings& taken);
    // The password of the store's password file, or empty when there is none.
    static QByteArray StoredPassword(const SettingsStore& store);
};

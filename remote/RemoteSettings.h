#pragma once

#include "remote/RemoteServer.h"

#include <QString>

class SettingsStore;

// The window's remote view as the "Remote" section stores it; the token is
// kept beside the settings file in an owner-only file of its own.
struct RemoteSettings {
    static constexpr int kDefaultPort = 8080;

    bool enabled = false;  // off unless the operator turns it on
    QString address = QStringLiteral("127.0.0.1");
    int port = kDefaultPort;
    QString tlsCert;
    QString tlsKey;
    QStringList allowedHosts;

    bool operator==(const RemoteSettings&) const = default;

    // A value the section cannot hold (a port outside 1..65535) reads as the default.
    static RemoteSettings Load(const SettingsStore& store);
    bool Save(SettingsStore& store) const;

    // The token file of the store: "remote.token" beside its settings file.
    static QString TokenPath(const SettingsStore& store);

    RemoteConfig Config(const QByteArray& token) const;
};

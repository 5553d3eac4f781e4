/*
 * Moves the remote view's settings between the store and a RemoteSettings value, and turns that
 * value into the configuration the server takes. Load replaces missing or unusable values with
 * defaults, and Config adds the token, which the caller must supply.
 */
#include "remote/RemoteSettings.h"

#include "platform/SettingsStore.h"
#include "remote/RemoteSection.h"

#include <QFileInfo>

namespace {
using namespace keys::remote;
}  // namespace

RemoteSettings RemoteSettings::Load(const SettingsStore& store) {
    RemoteSettings s;
    // Only 1 turns the view on; a missing value or another number leaves it off.
    s.enabled = store.ReadInt(kSection, kEnabled, 0) == 1;
    s.address = store.ReadString(kSection, kAddress).value_or(s.address);
    const int port = store.ReadInt(kSection, kPort, kDefaultPort);
    s.port = port >= 1 && port <= 65535 ? port : kDefaultPort;
    s.tlsCert = store.ReadString(kSection, kTlsCert).value_or(QString());
    s.tlsKey = store.ReadString(kSection, kTlsKey).value_or(QString());
    // Skipping empty parts makes "a  b" two names and an empty text an empty list.
    s.allowedHosts = store.ReadString(kSection, kAllowedHosts)
                         .value_or(QString())
                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return s;
}

bool RemoteSettings::Save(SettingsStore& store) const {
    bool ok = store.WriteInt(kSection, kEnabled, enabled ? 1 : 0);
    // The write stands before `&& ok`, so one failed value does not keep the later ones from being
    // written.
    ok = store.WriteString(kSection, kAddress, address) && ok;
    ok = store.WriteInt(kSection, kPort, port) && ok;
    ok = store.WriteString(kSection, kTlsCert, tlsCert) && ok;
    ok = store.WriteString(kSection, kTlsKey, tlsKey) && ok;
    ok = store.WriteString(kSection, kAllowedHosts, allowedHosts.join(QLatin1Char(' '))) && ok;
    return ok;
}

QString RemoteSettings::TokenPath(const SettingsStore& store) {
    return QFileInfo(store.FilePath()).absolutePath() + QStringLiteral("/remote.token");
}

RemoteConfig RemoteSettings::Config(const QByteArray& token) const {
    RemoteConfig config;
    // QHostAddress parses IP addresses only and looks up no host name; other text gives a null
    // address.
    config.address = QHostAddress(address);
    config.port = static_cast<quint16>(port);
    config.token = token;
    config.tlsCert = tlsCert;
    config.tlsKey = tlsKey;
    config.allowedHosts = allowedHosts;
    return config;
}

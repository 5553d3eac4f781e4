#pragma once

#include "pagelogic/FieldExchange.h"
#include "remote/RemoteSettings.h"

#include <QByteArray>
#include <QString>

#include <optional>

class SettingsStore;

// The "Удалённый доступ" page without its window: whether the window serves
// the remote view, where, with which access token and TLS files; the checks,
// and what "Применить" stores (the section, and the token in its owner-only
// file).
class RemotePageLogic {
public:
    enum Field { kAddress = 0, kPort = 1, kTlsCert = 2, kAllowedHosts = 3 };

    struct Texts {
        bool enabled = false;
        QString address;
        QString port;
        QString token;
        QString tlsCert;
        QString tlsKey;
        QString allowedHosts;  // names separated by blanks or commas

        bool operator==(const Texts&) const = default;
    };

    static Texts Shown(const RemoteSettings& settings, const QByteArray& token);
    // The first field that fails: an address that is none, a port outside
    // 1..65535, another address than loopback without a token (only while
    // enabled), a certificate without its key or a key without its certificate,
    // a server name that is no host name.
    static std::optional<field_exchange::Refusal> Check(const Texts& texts);
    // Checks, then stores the section and the token file (removed when the
    // token is empty); `taken` becomes the settings stored. A file that
    // cannot be written is refused with its message on the address field.
    static std::optional<field_exchange::Refusal> Apply(const Texts& texts, SettingsStore& store,
                                                        RemoteSettings& taken);
    // The token of the store's token file, or empty when there is none.
    static QByteArray StoredToken(const SettingsStore& store);
};

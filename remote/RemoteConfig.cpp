#include "remote/RemoteConfig.h"

QString RemoteConfigProblem(const RemoteConfig& config) {
    if (!config.address.isLoopback() && config.token.isEmpty())
        return QStringLiteral("listening on %1 needs an access token (--token-file)")
            .arg(config.address.toString());
    if (config.tlsCert.isEmpty() != config.tlsKey.isEmpty())
        return QStringLiteral("HTTPS needs both the certificate and the key");
    return {};
}

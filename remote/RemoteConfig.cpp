/*
 * Checks a configuration and returns the text of the first problem found, in the order token, TLS
 * files, allowed names.
 */
#include "remote/RemoteConfig.h"

#include "remote/RemoteHost.h"

QString RemoteConfigProblem(const RemoteConfig& config) {
    if (!config.address.isLoopback() && config.token.isEmpty())
        return QStringLiteral("listening on %1 needs an access token (--token-file)")
            .arg(config.address.toString());
    // The two results differ when exactly one file is set; both or neither pass.
    if (config.tlsCert.isEmpty() != config.tlsKey.isEmpty())
        return QStringLiteral("HTTPS needs both the certificate and the key");
    for (const QString& name : config.allowedHosts) {
        if (const QString problem = remote_host::NameProblem(name); !problem.isEmpty())
            return problem;
    }
    return {};
}

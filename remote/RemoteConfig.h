#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <functional>

// Where and how the remote view listens.
struct RemoteConfig {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 0;  // 0: any free port
    QByteArray token;  // empty: none, allowed on a loopback address only
    QString tlsCert;   // both set: HTTPS only
    QString tlsKey;
    // Names a request's Host may give besides the loopback ones and the
    // address itself, with or without a port.
    QStringList allowedHosts;
    int idleTimeoutMs = 30000;
    // From the accept, or from a kept connection's next request: a whole request.
    int requestTimeoutMs = 10000;
    int handshakeTimeoutMs = 5000;
    int maxConnectionsPerAddress = 16;
    int maxStreams = 64;
};

// Why `config` may not be served, or empty: another address than loopback
// needs a token, TLS needs both files, an allowed host must be a host name.
QString RemoteConfigProblem(const RemoteConfig& config);

// Called on the server's thread when a stop was asked for, with the address
// it came from; the handler passes it on to the monitoring.
using RemoteStopHandler = std::function<void(const QString& address)>;

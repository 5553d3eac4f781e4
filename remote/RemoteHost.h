#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QStringList>

// Which names a request may give in its Host header, so that a page of
// another site that a rebound name leads here is refused: a loopback
// literal, "localhost", the address listened on or the one the connection
// came to, or a name the operator allowed, each with the port listened on
// (or without one when that port is the scheme's own).
namespace remote_host {

struct Rules {
    quint16 port = 0;
    bool tls = false;
    QHostAddress listening;  // the configured address
    QHostAddress local;      // the connection's own end
    // Names allowed besides; one with a port of its own (name:port) is
    // matched with that port, e.g. for a proxy in front.
    QStringList names;
};

// Whether `host`, the Host header's value, names this server.
bool HostAllowed(const QByteArray& host, const Rules& rules);

// Whether a request's Origin header is absent (null) or this server's own:
// the scheme and the Host the request gave.
bool OriginAllowed(const QByteArray& origin, const QByteArray& host, bool tls);

// Why `name` cannot be an allowed name (empty, a bad port, a path, user
// info), or empty when it can.
QString NameProblem(const QString& name);

}  // namespace remote_host

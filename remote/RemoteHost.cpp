/*
 * Compares the Host and Origin headers of a request with the names and ports this server goes by.
 * Both pass through ParseAuthority, which brings a host to lower case and marks a port not given
 * as -1, so that the callers can put in the scheme's default. The same parser checks the
 * operator's names beforehand through NameProblem.
 */
#include "remote/RemoteHost.h"

#include <QUrl>

#include <optional>

namespace remote_host {
namespace {

struct Authority {
    QString host;  // lower case, without the brackets of an IPv6 literal
    int port = -1;
};

// The host and port of "name", "name:port" or "[v6]:port", or nothing for
// anything else (user info, a path, a bad port).
std::optional<Authority> ParseAuthority(const QString& text) {
    if (text.isEmpty() || text.contains(QLatin1Char('@')) || text.contains(QLatin1Char('/')))
        return std::nullopt;
    QUrl url;
    url.setAuthority(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    return Authority{url.host().toLower(), url.port(-1)};
}

int DefaultPort(bool tls) {
    return tls ? 443 : 80;
}

bool IsOwnAddress(const QString& host, const Rules& rules) {
    const QHostAddress address(host);
    // Text that is no IP literal is a name, and the only name accepted without being listed is
    // localhost.
    if (address.isNull())
        return host == QLatin1String("localhost");
    // On a dual-stack socket the local end of an IPv4 connection can read as an IPv4-mapped IPv6
    // address; the conversion lets it equal the plain IPv4 address in Host.
    return address.isLoopback() || address.isEqual(rules.listening) ||
           address.isEqual(rules.local, QHostAddress::ConvertV4MappedToIPv4);
}

bool IsAllowedName(const Authority& given, const Rules& rules) {
    for (const QString& name : rules.names) {
        const auto allowed = ParseAuthority(name);
        if (!allowed || allowed->host != given.host)
            continue;
        // An entry "name:443" matches a request for port 443 even when the server listens on 8080;
        // an entry "name" needs the request to give 8080.
        if (allowed->port >= 0 ? given.port == allowed->port : given.port == rules.port)
            return true;
    }
    return false;
}

}  // namespace

bool HostAllowed(const QByteArray& host, const Rules& rules) {
    auto given = ParseAuthority(QString::fromLatin1(host.trimmed()));
    if (!given)
        return false;
    // A client leaves out the port when it is the scheme's own, so a bare "localhost" over HTTP
    // means port 80 and passes below only if the server listens there.
    if (given->port < 0)
        given->port = DefaultPort(rules.tls);
    // The allowed names come before the port check because an entry with its own port may differ
    // from the port listened on.
    if (IsAllowedName(*given, rules))
        return true;
    return given->port == rules.port && IsOwnAddress(given->host, rules);
}

bool OriginAllowed(const QByteArray& origin, const QByteArray& host, bool tls) {
    if (origin.isEmpty())
        return true;
    const QUrl url(QString::fromLatin1(origin.trimmed()), QUrl::StrictMode);
    const QString scheme = tls ? QStringLiteral("https") : QStringLiteral("http");
    const auto own = ParseAuthority(QString::fromLatin1(host.trimmed()));
    // An origin is a scheme, host and port without a path. The literal "null" that browsers send
    // for an opaque origin has no scheme, so it is refused here.
    if (!url.isValid() || url.scheme() != scheme || !own || !url.path().isEmpty())
        return false;
    // Missing ports are filled in on both sides, so over HTTPS an origin without a port equals a
    // Host ending in :443.
    return url.host().toLower() == own->host &&
           url.port(DefaultPort(tls)) == (own->port < 0 ? DefaultPort(tls) : own->port);
}

QString NameProblem(const QString& name) {
    if (!ParseAuthority(name))
        return QStringLiteral("%1 is not a host name, optionally with :PORT").arg(name);
    return {};
}

}  // namespace remote_host

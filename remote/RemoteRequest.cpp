/*
 * Sorts out the parts of a request as pure functions of their arguments, with no shared state.
 * RouteOf and MethodAllowed settle the endpoint and its method, ParseHistoryQuery checks the range
 * and point count of a history request, and the last three functions pull a value out of a header,
 * a cookie list or a form body, giving an empty result when it is absent.
 */
#include "remote/RemoteRequest.h"

#include <QUrlQuery>

#include <cmath>

namespace remote_request {
namespace {

std::optional<double> SecondsValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kMaxSeconds)
        return std::nullopt;
    return value;
}

}  // namespace

Route RouteOf(const QByteArray& path) {
    if (path == "/")
        return Route::Page;
    if (path == "/api/v1/state")
        return Route::State;
    if (path == "/api/v1/history")
        return Route::History;
    if (path == "/api/v1/stream")
        return Route::Stream;
    if (path == "/metrics")
        return Route::Metrics;
    if (path == "/api/v1/stop")
        return Route::Stop;
    if (path == "/login")
        return Route::Token;
    return Route::NotFound;
}

bool MethodAllowed(Route route, const QByteArray& method) {
    if (route == Route::Stop || route == Route::Token)
        return method == "POST";
    // NotFound lands here as well, so a GET for an unknown path is allowed as far as the method
    // goes.
    return method == "GET" || method == "HEAD";
}

std::optional<HistoryQuery> ParseHistoryQuery(const QByteArray& query, QString& error) {
    const QUrlQuery items(QString::fromUtf8(query));
    HistoryQuery result{0, kMaxSeconds, kDefaultPoints};
    if (items.hasQueryItem(QStringLiteral("from"))) {
        const auto from = SecondsValue(items.queryItemValue(QStringLiteral("from")));
        if (!from) {
            error = QStringLiteral("from must be a number of seconds from 0");
            return std::nullopt;
        }
        result.from = *from;
    }
    if (items.hasQueryItem(QStringLiteral("to"))) {
        const auto to = SecondsValue(items.queryItemValue(QStringLiteral("to")));
        if (!to) {
            error = QStringLiteral("to must be a number of seconds from 0");
            return std::nullopt;
        }
        result.to = *to;
    }
    // Equal bounds pass. With only from=60 the range is 60 to kMaxSeconds, and since from cannot
    // exceed that limit, the default end never fails here.
    if (result.to < result.from) {
        error = QStringLiteral("to must not come before from");
        return std::nullopt;
    }
    if (items.hasQueryItem(QStringLiteral("points"))) {
        bool ok = false;
        const int points = items.queryItemValue(QStringLiteral("points")).toInt(&ok);
        if (!ok || points < 1 || points > kMaxPoints) {
            error = QStringLiteral("points must be a whole number from 1 to %1").arg(kMaxPoints);
            return std::nullopt;
        }
        result.points = points;
    }
    return result;
}

QByteArray BearerToken(const QByteArray& authorization) {
    const QByteArray value = authorization.trimmed();
    constexpr char kScheme[] = "bearer ";
    // The scheme matches in any letter case, while the token keeps its own.
    if (value.size() <= qsizetype(sizeof(kScheme) - 1) ||
        value.left(sizeof(kScheme) - 1).toLower() != kScheme)
        return {};
    return value.mid(sizeof(kScheme) - 1).trimmed();
}

QByteArray CookieValue(const QByteArray& cookies, const QByteArray& name) {
    for (const QByteArray& part : cookies.split(';')) {
        const QByteArray item = part.trimmed();
        const qsizetype equals = item.indexOf('=');
        // Only the first "=" separates name from value, so a value may contain more of them. The
        // first cookie with the name wins.
        if (equals > 0 && item.left(equals) == name)
            return item.mid(equals + 1);
    }
    return {};
}

QByteArray FormValue(const QByteArray& body, const QByteArray& name) {
    // A plus means a space in a form but not to QUrlQuery. It is replaced before percent-decoding,
    // so "a+b%2Bc" becomes "a b+c".
    const QUrlQuery items(QString::fromUtf8(body).replace(QLatin1Char('+'), QLatin1Char(' ')));
    return items.queryItemValue(QString::fromUtf8(name), QUrl::FullyDecoded).toUtf8();
}

}  // namespace remote_request

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a request to the remote view asks for, decided from its method, path
// and headers alone, before anything is answered.
namespace remote_request {

enum class Route { Page, State, History, Stream, Metrics, Stop, Token, NotFound };

// The route of a path (without its query); any path that is not exactly one
// of the endpoints is NotFound.
Route RouteOf(const QByteArray& path);

// Whether `method` ("GET", "POST", ...) is what `route` answers: POST for the
// stop and the page's token form, GET (or HEAD) for the rest.
bool MethodAllowed(Route route, const QByteArray& method);

// `/api/v1/history?from=S&to=S&points=N`.
struct HistoryQuery {
    double from = 0;
    double to = 0;
    int points = 0;
};
inline constexpr int kMaxPoints = 2000;
inline constexpr int kDefaultPoints = 360;
inline constexpr double kMaxSeconds = 1e10;

// Parses the query string (without "?"): from and to are seconds since the
// run's start, 0 to kMaxSeconds, to after from (to defaults to kMaxSeconds,
// from to 0); points 1 to kMaxPoints (default kDefaultPoints). A missing or
// bad value sets `error`.
std::optional<HistoryQuery> ParseHistoryQuery(const QByteArray& query, QString& error);

// The token of an "Authorization: Bearer TOKEN" header, or empty.
QByteArray BearerToken(const QByteArray& authorization);
// The value of cookie `name` in a "Cookie" header, or empty.
QByteArray CookieValue(const QByteArray& cookies, const QByteArray& name);
// The value of field `name` in an application/x-www-form-urlencoded body.
QByteArray FormValue(const QByteArray& body, const QByteArray& name);

inline constexpr char kCookieName[] = "korvel_token";

}  // namespace remote_request

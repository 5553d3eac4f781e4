// A request target of the remote view as a client sends it: "PATH?QUERY".
// Only the exact endpoint paths are routes; a history query is accepted only
// within its ranges, and the history then answers with at most `points`
// buckets per parameter; the token and cookie readers return a part of what
// they were given. As a Host or an Origin, nothing but this server's own
// name and port is taken; as an Accept-Language, any text picks a language.
#include "fuzz/FuzzCheck.h"
#include "remote/RemoteHistory.h"
#include "remote/RemoteHost.h"
#include "remote/RemotePage.h"
#include "remote/RemoteRequest.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

using fuzz::Check;
using namespace remote_request;

namespace {

const RemoteHistory& SmallHistory() {
    static const RemoteHistory history = [] {
        RemoteHistory h;
        for (int t = 0; t < 300; ++t) {
            RemoteState state;
            state.sample = t + 1;
            state.hasSample = true;
            state.raw.Time = t * 2;
            state.raw.TankTemp = static_cast<std::int16_t>((t % 37) * 16);
            state.values = {
                {1, QStringLiteral("T"), QStringLiteral("#000000"), 0.0, QStringLiteral("°C")}};
            h.Take(state);
        }
        return h;
    }();
    return history;
}

void CheckRoute(const QByteArray& path) {
    static const QByteArray kPaths[] = {
        "/",        "/api/v1/state", "/api/v1/history", "/api/v1/stream",
        "/metrics", "/api/v1/stop",  "/login"};
    bool known = false;
    for (const QByteArray& p : kPaths)
        known = known || p == path;
    Check((RouteOf(path) != Route::NotFound) == known);
}

void CheckQuery(const QByteArray& query) {
    QString error;
    const auto parsed = ParseHistoryQuery(query, error);
    if (!parsed) {
        Check(!error.isEmpty());
        return;
    }
    Check(parsed->from >= 0 && parsed->from <= parsed->to && parsed->to <= kMaxSeconds);
    Check(parsed->points >= 1 && parsed->points <= kMaxPoints);
    const QJsonObject json = QJsonDocument::fromJson(SmallHistory().Json(*parsed)).object();
    const QJsonArray buckets =
        json[QStringLiteral("series")][0][QStringLiteral("buckets")].toArray();
    Check(buckets.size() <= parsed->points);
    for (const QJsonValue& bucket : buckets) {
        const QJsonArray b = bucket.toArray();
        Check(b.size() == 5);
        Check(b[0].toDouble() >= parsed->from - 1 && b[0].toDouble() <= parsed->to);
        Check(b[3].toDouble() <= b[1].toDouble() && b[1].toDouble() <= b[4].toDouble());
        Check(b[3].toDouble() <= b[2].toDouble() && b[2].toDouble() <= b[4].toDouble());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype mark = input.indexOf('?');
    CheckRoute(mark < 0 ? input : input.left(mark));
    CheckQuery(mark < 0 ? QByteArray() : input.mid(mark + 1));

    Check(input.contains(BearerToken(input)));
    Check(input.contains(CookieValue(input, kCookieName)));
    FormValue(input, "token");

    remote_host::Rules rules;
    rules.port = 8080;
    rules.listening = QHostAddress(QHostAddress::LocalHost);
    if (remote_host::HostAllowed(input, rules))
        Check(input.contains("8080"));
    if (remote_host::OriginAllowed(input, "127.0.0.1:8080", false))
        Check(input.isEmpty() || input.contains("8080"));
    remote_page::FromAcceptLanguage(input);
    return 0;
}

/*
 * Answers the remote view's HTTP requests and pushes each published state to the open event
 * streams. Listen sets up the listener, whose sockets go through Adopt to be counted and given
 * their RemoteConnection. Each request then runs through handleRequest: the Refused chain checks
 * host, sizes, path, method, token and origin and answers a failure itself, and only what passes
 * reaches Dispatch. Publish feeds the other side, renewing the latest state, the history and the
 * metrics that the answers read. The shared viewers_ count follows the list of streams.
 */
#include "remote/RemoteHttp.h"

#include "platform/FileIo.h"
#include "remote/RemoteConnection.h"
#include "remote/RemoteHost.h"
#include "remote/RemoteListener.h"
#include "remote/RemotePage.h"
#include "remote/RemoteToken.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using remote_request::Route;

// Heartbeat writes also restart the idle timer in RemoteConnection. At the default idle time of 30
// s, a stream with no new states would be cut without them, so this must stay below the configured
// idle time.
constexpr int kHeartbeatMs = 15000;
constexpr char kJson[] = "application/json";
constexpr char kText[] = "text/plain; charset=utf-8";
constexpr char kHtml[] = "text/html; charset=utf-8";
constexpr char kStopHeader[] = "x-korvel-stop";

// Whether the client asked for the connection to end with this answer.
bool WantsClose(const QHttpServerRequest& request) {
    // The Connection header is a comma-separated list of options in any letter case, so
    // "keep-alive, Close" counts as well.
    for (const QByteArray& option : request.value("connection").split(','))
        if (option.trimmed().compare("close", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray MethodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        default:
            return "OTHER";
    }
}

// Estimates the size of the head from the parsed request: the 4 stands for the colon, the space
// and the CRLF of each header line.
qsizetype HeaderBytes(const QHttpServerRequest& request) {
    qsizetype bytes = request.url().toEncoded().size();
    for (const auto& [name, value] : request.headers())
        bytes += name.size() + value.size() + 4;
    return bytes;
}

std::optional<QByteArray> ReadFile(const QString& path, QString& error) {
    QByteArray bytes;
    // The failure object tests true when the read failed. The size limit is the largest number the
    // type holds, so in effect there is none.
    if (const file_io::Failure failure =
            file_io::ReadRegular(path, std::numeric_limits<std::int64_t>::max(), bytes)) {
        error = QStringLiteral("%1: %2").arg(path, failure.reason);
        return std::nullopt;
    }
    return bytes;
}

// Leaves `ssl` untouched on failure and sets `error` to a text that names the file at fault.
bool MakeSslConfiguration(const RemoteConfig& config, QSslConfiguration& ssl, QString& error) {
    const auto cert = ReadFile(config.tlsCert, error);
    // The key is read only after the certificate was, so the error of a failed certificate read is
    // not overwritten.
    const auto key = cert ? ReadFile(config.tlsKey, error) : std::nullopt;
    if (!key)
        return false;
    const QSslCertificate certificate(*cert, QSsl::Pem);
    if (certificate.isNull()) {
        error = QStringLiteral("%1: no PEM certificate").arg(config.tlsCert);
        return false;
    }
    // QSslKey must be told the algorithm and is null when the data does not fit it, so RSA is
    // tried first and then EC.
    QSslKey privateKey(*key, QSsl::Rsa, QSsl::Pem);
    if (privateKey.isNull())
        privateKey = QSslKey(*key, QSsl::Ec, QSsl::Pem);
    if (privateKey.isNull()) {
        error = QStringLiteral("%1: no PEM private key").arg(config.tlsKey);
        return false;
    }
    ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(certificate);
    ssl.setPrivateKey(privateKey);
    // Clients are not asked for a certificate of their own; access is decided by the token.
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    return true;
}

}  // namespace

// `viewers` is kept by reference, so the caller's counter must outlive this object.
RemoteHttp::RemoteHttp(const RemoteConfig& config, RemoteStopHandler onStop,
                       std::atomic<int>& viewers)
    : config_(config), onStop_(std::move(onStop)), viewers_(viewers), heartbeat_(this) {
    heartbeat_.setInterval(kHeartbeatMs);
    // A line that begins with a colon is a comment in an event stream: it keeps the connection
    // busy without raising an event in the client.
    connect(&heartbeat_, &QTimer::timeout, this, [this] { SendToStreams(": alive\n\n"); });
    // Requests can come before the first Publish, and they are answered from this placeholder
    // state.
    latest_.link = QStringLiteral("off");
    latest_.time = QDateTime::currentDateTime();
}

// The counter lives on outside, so it is set back to zero and does not go on showing viewers of a
// server that is gone.
RemoteHttp::~RemoteHttp() {
    viewers_ = 0;
}

bool RemoteHttp::Listen(QString& error) {
    std::optional<QSslConfiguration> tls;
    // A certificate path is what switches TLS on throughout this class. RemoteConfigProblem
    // rejects a certificate without a key, so the key path is expected to be set too.
    if (!config_.tlsCert.isEmpty()) {
        tls.emplace();
        if (!MakeSslConfiguration(config_, *tls, error))
            return false;
    }
    auto* server = new RemoteListener([this](QTcpSocket* socket) { return Adopt(socket); }, tls,
                                      config_.handshakeTimeoutMs, this);
    if (!server->listen(config_.address, config_.port)) {
        error = QStringLiteral("cannot listen on %1:%2: %3")
                    .arg(config_.address.toString())
                    .arg(config_.port)
                    .arg(server->errorString());
        delete server;
        return false;
    }
    // bind wants a server that is already listening, so it comes after listen. It also makes the
    // server appear in servers(), which Port depends on.
    bind(server);
    heartbeat_.start();
    return true;
}

// Gives the port really in use, which matters when the configured one is 0 and the system picks
// it; 0 until Listen has succeeded.
quint16 RemoteHttp::Port() const {
    const QList<QTcpServer*> list = servers();
    return list.isEmpty() ? 0 : list.front()->serverPort();
}

// Returns false when the connection is over the total limit or its address's limit. Nothing has
// been counted for it then, so a refused socket needs no undoing.
bool RemoteHttp::Adopt(QTcpSocket* socket) {
    const QString address = socket->peerAddress().toString();
    int& fromAddress = connectionsByAddress_[address];
    if (connections_ >= kMaxConnections || fromAddress >= config_.maxConnectionsPerAddress) {
        // The lookup above inserted a zero entry for a new address; without this removal, refused
        // addresses would pile up in the map.
        if (fromAddress == 0)
            connectionsByAddress_.remove(address);
        return false;
    }
    ++connections_;
    ++fromAddress;
    // Bound to the socket's destruction, which happens exactly once, so each count taken is given
    // back once. The address is captured as text because the socket can no longer be asked for it
    // by then.
    connect(socket, &QObject::destroyed, this, [this, address] {
        --connections_;
        if (--connectionsByAddress_[address] <= 0)
            connectionsByAddress_.remove(address);
    });
    // The socket is the parent and deletes it, and RemoteConnection::Of later finds it as the
    // socket's direct child.
    new RemoteConnection(
        socket, {kMaxHeaderBytes, kMaxBodyBytes, config_.idleTimeoutMs, config_.requestTimeoutMs});
    return true;
}

void RemoteHttp::Publish(const RemoteState& state) {
    latest_ = state;
    history_.Take(state);
    metrics_.Update(state);
    // The state is serialised once for all streams. An event's data line ends at a line break and
    // the event at an empty line, so the JSON must stay on one line.
    SendToStreams("data: " + RemoteStateJson(state) + "\n\n");
}

// Returns true on each path, which tells the base class that the request was dealt with, so that
// missingHandler is not called for it as well.
bool RemoteHttp::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // This comes before any return: bytes of a following request may still wait in the socket, and
    // RemoteConnection would follow them a second time if it were not told.
    if (RemoteConnection* connection = RemoteConnection::Of(socket))
        connection->RequestTaken();
    // Requests after one that closed the connection go unanswered.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return true;
    // A client that sends request after request without reading the answers
    // is dropped rather than buffered without end.
    if (socket->bytesToWrite() > kMaxUnreadAnswerBytes) {
        // abort discards the unsent answers at once, whereas disconnectFromHost would first wait
        // for them to be written.
        socket->abort();
        return true;
    }
    if (!Refused(request, socket))
        Dispatch(remote_request::RouteOf(request.url().path().toUtf8()), request, socket);
    return true;
}

// True means that an answer was already sent and the request is finished; false means that nothing
// was sent and Dispatch must answer. The checks go on in RefusedRoute and then RefusedAccess, each
// returning at the first failure.
bool RemoteHttp::Refused(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A name that is not this server's is a page of another site that a
    // rebound name led here: nothing else of its request counts.
    if (!HostAllowed(request, socket)) {
        AnswerText(request, socket, Status::MisdirectedRequest,
                   QStringLiteral("this server does not answer to that host name"),
                   {{"Connection", "close"}});
        return true;
    }
    if (HeaderBytes(request) > kMaxHeaderBytes) {
        AnswerText(request, socket, Status::RequestHeaderFieldsTooLarge,
                   QStringLiteral("request headers too large"));
        return true;
    }
    if (request.body().size() > kMaxBodyBytes) {
        AnswerText(request, socket, Status::PayloadTooLarge, QStringLiteral("body too large"));
        return true;
    }
    return RefusedRoute(request, socket);
}

bool RemoteHttp::RefusedRoute(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Path and method are judged before access, so an unknown path gets 404 and not 401 even
    // without a token.
    const Route route = remote_request::RouteOf(request.url().path().toUtf8());
    if (route == Route::NotFound) {
        AnswerText(request, socket, Status::NotFound, QStringLiteral("not found"));
        return true;
    }
    if (!remote_request::MethodAllowed(route, MethodName(request.method()))) {
        const QByteArray allow =
            route == Route::Stop || route == Route::Token ? "POST" : "GET, HEAD";
        AnswerText(request, socket, Status::MethodNotAllowed, QStringLiteral("method not allowed"),
                   {{"Allow", allow}});
        return true;
    }
    return RefusedAccess(route, request, socket);
}

bool RemoteHttp::RefusedAccess(Route route, const QHttpServerRequest& request, QTcpSocket* socket) {
    if (!Authorised(request, route)) {
        // Both of these routes are visited by a person in a browser, who gets the login form as
        // the body of the 401. The others get a short text and the challenge header for programs.
        if (route == Route::Page || route == Route::Token)
            AnswerPage(request, socket, Status::Unauthorized, ":/remote/login.html");
        else
            AnswerText(request, socket, Status::Unauthorized, QStringLiteral("token required"),
                       {{"WWW-Authenticate", "Bearer"}});
        return true;
    }
    // Applies even when the token was right. A client that sends no Origin, as command-line tools
    // commonly do, passes this check.
    if (route == Route::Stop &&
        !remote_host::OriginAllowed(request.value("origin"), request.value("host"),
                                    !config_.tlsCert.isEmpty())) {
        AnswerText(request, socket, Status::Forbidden,
                   QStringLiteral("a stop is taken only from this server's own page"));
        return true;
    }
    return false;
}

// The rules are built anew for each request, since the local address belongs to the connection and
// the port is known only once the server listens.
bool RemoteHttp::HostAllowed(const QHttpServerRequest& request, const QTcpSocket* socket) const {
    remote_host::Rules rules;
    rules.port = Port();
    rules.tls = !config_.tlsCert.isEmpty();
    rules.listening = config_.address;
    rules.local = socket->localAddress();
    rules.names = config_.allowedHosts;
    return remote_host::HostAllowed(request.value("host"), rules);
}

void RemoteHttp::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    AnswerText(request, socket, Status::NotFound, QStringLiteral("not found"));
}

bool RemoteHttp::Authorised(const QHttpServerRequest& request, Route route) const {
    // Without a token a stop still needs the x-korvel-stop header with some value. A browser does
    // not let a page of another site send such a custom header unless the server first agrees to
    // it, and a plain form cannot set one.
    if (route == Route::Stop && config_.token.isEmpty())
        return !request.value(kStopHeader).isEmpty();
    if (config_.token.isEmpty())
        return true;
    QByteArray given = remote_request::BearerToken(request.value("authorization"));
    // The cookie is the page's, for reading only: a stop needs the header,
    // which no other site's page can send.
    if (given.isEmpty() && route != Route::Stop)
        given = remote_request::CookieValue(request.value("cookie"), remote_request::kCookieName);
    if (given.isEmpty() && route == Route::Token)
        given = remote_request::FormValue(request.body(), "token");
    // An empty value is refused before the comparison, so a request that brought no token never
    // gets as far as Equal.
    return !given.isEmpty() && remote_token::Equal(given, config_.token);
}

// Runs only after Refused returned false, so access needs no second look here. The switch has no
// default, which lets a compiler point out a Route value added without a case.
void RemoteHttp::Dispatch(Route route, const QHttpServerRequest& request, QTcpSocket* socket) {
    switch (route) {
        case Route::Page:
            AnswerPage(request, socket, Status::Ok, ":/remote/index.html");
            return;
        case Route::State:
            Answer(request, socket, Status::Ok, kJson, RemoteStateJson(latest_));
            return;
        case Route::History:
            AnswerHistory(request, socket);
            return;
        case Route::Stream:
            OpenStream(request, socket);
            return;
        case Route::Metrics:
            // The type names the version of the Prometheus text format, which scrapers use to
            // choose their parser.
            Answer(request, socket, Status::Ok, "text/plain; version=0.0.4; charset=utf-8",
                   QByteArray::fromStdString(metrics_.Text()));
            return;
        case Route::Stop:
            AnswerStop(request, socket);
            return;
        case Route::Token:
            AnswerLogin(request, socket);
            return;
        case Route::NotFound:
            break;
    }
    AnswerText(request, socket, Status::NotFound, QStringLiteral("not found"));
}

// The one place where answers of known length are written; OpenStream builds its own.
void RemoteHttp::Answer(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                        const QByteArray& type, const QByteArray& body,
                        const std::vector<Header>& headers) {
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(status);
    responder.writeHeader("Content-Type", type);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    responder.writeHeader("X-Content-Type-Options", "nosniff");
    bool closing = false;
    for (const Header& header : headers) {
        responder.writeHeader(header.name, header.value);
        // A caller's Connection header is taken as a wish to close, whatever its value, and must
        // be spelt exactly like this. The flag keeps the header from being written twice below.
        closing = closing || header.name == "Connection";
    }
    const bool close = closing || WantsClose(request);
    if (close && !closing)
        responder.writeHeader("Connection", "close");
    // A HEAD answer carries the headers of the matching GET, with the Content-Length of the full
    // body, but no body.
    const bool head = request.method() == QHttpServerRequest::Method::Head;
    responder.writeBody(head ? QByteArray() : body);
    // disconnectFromHost lets the buffered answer go out before it closes; abort here would cut it
    // off.
    if (close)
        socket->disconnectFromHost();
}

void RemoteHttp::AnswerText(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                            const QString& text, const std::vector<Header>& headers) {
    Answer(request, socket, status, kText, text.toUtf8() + '\n', headers);
}

void RemoteHttp::AnswerPage(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                            const char* resource, const std::vector<Header>& headers) {
    const remote_page::Language language =
        remote_page::FromAcceptLanguage(request.value("accept-language"));
    const QByteArray page = remote_page::Page(resource, language);
    // An empty result means that the page could not be had, and the client gets a plain 500 in
    // place of a blank page.
    if (page.isEmpty()) {
        AnswerText(request, socket, Status::InternalServerError, QStringLiteral("no page"));
        return;
    }
    std::vector<Header> all = headers;
    // Script and style are allowed only when written inside the page itself, requests may go only
    // to this server, and no site may show the page in a frame. A page that loads a script file
    // would need this policy changed.
    all.push_back({"Content-Security-Policy",
                   "default-src 'self'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                   "connect-src 'self'; frame-ancestors 'none'"});
    all.push_back({"Content-Language", language == remote_page::Language::Russian ? "ru" : "en"});
    // The same path gives different texts by Accept-Language, so a cache has to keep the two
    // apart.
    all.push_back({"Vary", "Accept-Language"});
    Answer(request, socket, status, kHtml, page, all);
}

void RemoteHttp::AnswerHistory(const QHttpServerRequest& request, QTcpSocket* socket) {
    QString error;
    // The query is handed over still percent-encoded, so an escaped '&' or '=' inside a value is
    // not mistaken for a separator.
    const auto query =
        remote_request::ParseHistoryQuery(request.url().query(QUrl::FullyEncoded).toUtf8(), error);
    if (!query) {
        AnswerText(request, socket, Status::BadRequest, error);
        return;
    }
    Answer(request, socket, Status::Ok, kJson, history_.Json(*query));
}

// HttpOnly hides the cookie from scripts and SameSite=Strict keeps it off requests that other
// sites start. Secure is added only under TLS, because a browser would not send such a cookie back
// over plain HTTP.
QByteArray RemoteHttp::CookieHeader() const {
    return QByteArray(remote_request::kCookieName) + '=' + config_.token +
           "; Path=/; HttpOnly; SameSite=Strict" + (config_.tlsCert.isEmpty() ? "" : "; Secure");
}

// RefusedAccess has already checked the token, so this only hands out the cookie and redirects.
// Status 303 makes the browser follow with a GET of "/", so reloading the page does not post the
// form again.
void RemoteHttp::AnswerLogin(const QHttpServerRequest& request, QTcpSocket* socket) {
    std::vector<Header> headers{{"Location", "/"}};
    if (!config_.token.isEmpty())
        headers.push_back({"Set-Cookie", CookieHeader()});
    Answer(request, socket, Status::SeeOther, kText, QByteArray(), headers);
}

// The handler runs before the answer is written, so one that blocks would hold up the server.
// Status 202 says that the request was passed on, not that anything has stopped yet.
void RemoteHttp::AnswerStop(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QString address = request.remoteAddress().toString();
    if (onStop_)
        onStop_(address);
    Answer(request, socket, Status::Accepted, kJson, R"({"stop":"sent"})");
}

void RemoteHttp::OpenStream(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Streams that have ended are cleared first, so that they do not use up places under the
    // limit.
    DropClosedStreams();
    if (streams_.size() >= config_.maxStreams) {
        AnswerText(request, socket, Status::ServiceUnavailable, QStringLiteral("too many streams"),
                   {{"Retry-After", "10"}});
        return;
    }
    // Written without Answer, which would add a Content-Length and so end the body. The first
    // event carries the latest state, so a new viewer need not wait for the next Publish; "retry"
    // sets the client's wait before reconnecting to 2 s.
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(Status::Ok);
    responder.writeHeader("Content-Type", "text/event-stream; charset=utf-8");
    responder.writeHeader("Cache-Control", "no-store");
    // Tells a proxy that honours this header to pass events on as they come and not collect them.
    responder.writeHeader("X-Accel-Buffering", "no");
    // The stream has no length: it ends when either side closes.
    responder.writeBody("retry: 2000\n\ndata: " + RemoteStateJson(latest_) + "\n\n");
    // A QPointer turns null when its socket is deleted, so the list never holds a dangling
    // pointer.
    streams_.append(QPointer<QTcpSocket>(socket));
    viewers_ = static_cast<int>(streams_.size());
    // A closed socket may report both signals; the second call finds nothing left to remove and
    // only stores the same count again.
    connect(socket, &QObject::destroyed, this, [this] { DropClosedStreams(); });
    connect(socket, &QTcpSocket::disconnected, this, [this] { DropClosedStreams(); });
}

// `event` must arrive fully framed, with its closing empty line, since it is written as it is.
void RemoteHttp::SendToStreams(const QByteArray& event) {
    for (const QPointer<QTcpSocket>& stream : std::as_const(streams_)) {
        if (!stream || stream->state() != QAbstractSocket::ConnectedState)
            continue;
        // A client that does not read is dropped rather than buffered without end.
        if (stream->bytesToWrite() > kMaxUnsentBytes) {
            stream->abort();
            continue;
        }
        // write only puts the bytes in the socket's buffer, so a slow client does not hold up the
        // others.
        stream->write(event);
    }
    DropClosedStreams();
}

void RemoteHttp::DropClosedStreams() {
    // A socket that is still closing counts as gone, as it takes no more events.
    streams_.removeIf([](const QPointer<QTcpSocket>& stream) {
        return !stream || stream->state() != QAbstractSocket::ConnectedState;
    });
    viewers_ = static_cast<int>(streams_.size());
}

#pragma once

#include "remote/RemoteConfig.h"
#include "remote/RemoteHistory.h"
#include "remote/RemoteMetrics.h"
#include "remote/RemoteRequest.h"
#include "remote/RemoteState.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerResponder>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <vector>

class QTcpSocket;

// The HTTP side of the remote view on Qt HttpServer, living on the server's
// thread: the limits on each connection, the token check and the endpoints.
class RemoteHttp : public QAbstractHttpServer {
    Q_OBJECT
public:
    // Request line and headers of one request, and its body.
    static constexpr qsizetype kMaxHeaderBytes = 8 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 1024;
    // Bytes a stream's client may leave unread before it is dropped.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024;
    // Bytes of answers a client may leave unread while it sends further
    // requests: a few of the largest histories.
    static constexpr qint64 kMaxUnreadAnswerBytes = 4 * 1024 * 1024;
    // Open connections of any kind; one more is closed at once.
    static constexpr int kMaxConnections = 256;

    RemoteHttp(const RemoteConfig& config, RemoteStopHandler onStop, std::atomic<int>& viewers);
    ~RemoteHttp() override;

    bool Listen(QString& error);
    quint16 Port() const;
    void Publish(const RemoteState& state);

    // Whether a new connection may stay (the limits on all connections and
    // on those of one address); if so, watches it: its times and the size of
    // what it sends. Called by the listener on each accept.
    bool Adopt(QTcpSocket* socket);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    using Status = QHttpServerResponder::StatusCode;
    struct Header {
        QByteArray name;
        QByteArray value;
    };

    bool HostAllowed(const QHttpServerRequest& request, const QTcpSocket* socket) const;
    bool Authorised(const QHttpServerRequest& request, remote_request::Route route) const;
    // Whether the request was answered with a refusal: its host, its size,
    // its route and method, its token, a stop's origin, in this order.
    bool Refused(const QHttpServerRequest& request, QTcpSocket* socket);
    bool RefusedRoute(const QHttpServerRequest& request, QTcpSocket* socket);
    bool RefusedAccess(remote_request::Route route, const QHttpServerRequest& request,
                       QTcpSocket* socket);
    void Answer(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                const QByteArray& type, const QByteArray& body,
                const std::vector<Header>& headers = {});
    void AnswerText(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                    const QString& text, const std::vector<Header>& headers = {});
    void Dispatch(remote_request::Route route, const QHttpServerRequest& request,
                  QTcpSocket* socket);
    void AnswerPage(const QHttpServerRequest& request, QTcpSocket* socket, Status status,
                    const char* resource, const std::vector<Header>& headers = {});
    void AnswerHistory(const QHttpServerRequest& request, QTcpSocket* socket);
    void AnswerLogin(const QHttpServerRequest& request, QTcpSocket* socket);
    void AnswerStop(const QHttpServerRequest& request, QTcpSocket* socket);
    void OpenStream(const QHttpServerRequest& request, QTcpSocket* socket);
    void SendToStreams(const QByteArray& event);
    void DropClosedStreams();
    QByteArray CookieHeader() const;

    RemoteConfig config_;
    RemoteStopHandler onStop_;
    std::atomic<int>& viewers_;
    RemoteState latest_;
    RemoteHistory history_;
    RemoteMetrics metrics_;
    QList<QPointer<QTcpSocket>> streams_;
    QTimer heartbeat_;
    int connections_ = 0;
    QHash<QString, int> connectionsByAddress_;
};

#pragma once

#include <QSslConfiguration>
#include <QTcpServer>

#include <functional>
#include <optional>

class QSslSocket;
class QTcpSocket;

// The listening socket of the remote view. It makes each accepted socket
// itself and asks `admit` whether it may stay (the connection limits) before
// Qt HttpServer sees it; with TLS a socket is handed on only once its
// handshake is done, and a handshake that takes longer than its time is cut
// off. Sockets in a handshake are never counted as pending, so however many
// fail, the listener goes on accepting.
class RemoteListener : public QTcpServer {
    Q_OBJECT
public:
    using Admit = std::function<bool(QTcpSocket* socket)>;

    RemoteListener(Admit admit, std::optional<QSslConfiguration> tls, int handshakeTimeoutMs,
                   QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QTcpSocket* MakeSocket(qintptr descriptor);
    void StartHandshake(QSslSocket* socket);

    Admit admit_;
    std::optional<QSslConfiguration> tls_;
    int handshakeTimeoutMs_;
};

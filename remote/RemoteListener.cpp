/*
 * Wraps each accepted descriptor in a plain or TLS socket, puts it to the admit callback and only
 * then queues it as a pending connection. A plain socket is queued at once, a TLS one from its
 * encrypted signal, once the handshake is through. A socket that is refused, or that fails or runs
 * out of time before it is queued, is aborted and deleted here.
 */
#include "remote/RemoteListener.h"

#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

RemoteListener::RemoteListener(Admit admit, std::optional<QSslConfiguration> tls,
                               int handshakeTimeoutMs, QObject* parent)
    : QTcpServer(parent),
      admit_(std::move(admit)),
      tls_(std::move(tls)),
      handshakeTimeoutMs_(handshakeTimeoutMs) {}

void RemoteListener::incomingConnection(qintptr descriptor) {
    QTcpSocket* socket = MakeSocket(descriptor);
    if (!socket)
        return;
    if (!admit_(socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (auto* secure = qobject_cast<QSslSocket*>(socket))
        StartHandshake(secure);
    else
        addPendingConnection(socket);
}

QTcpSocket* RemoteListener::MakeSocket(qintptr descriptor) {
    QTcpSocket* socket = nullptr;
    if (tls_) {
        auto* secure = new QSslSocket(this);
        secure->setSslConfiguration(*tls_);
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return nullptr;
    }
    return socket;
}

void RemoteListener::StartHandshake(QSslSocket* socket) {
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    // Until it is handed on, the socket is this listener's to delete.
    const auto cutOff = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(deadline, &QTimer::timeout, socket, cutOff);
    const auto failed = connect(socket, &QAbstractSocket::errorOccurred, socket, cutOff);
    const auto closed = connect(socket, &QAbstractSocket::disconnected, socket, cutOff);
    // With both cut-off connections gone, a later error or close no longer deletes the socket
    // behind its next owner. They are removed before addPendingConnection, which is the point
    // where the socket is handed on.
    connect(socket, &QSslSocket::encrypted, this, [this, socket, deadline, failed, closed] {
        deadline->deleteLater();
        disconnect(failed);
        disconnect(closed);
        addPendingConnection(socket);
    });
    deadline->start(handshakeTimeoutMs_);
    socket->startServerEncryption();
}

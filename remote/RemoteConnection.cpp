#include "remote/RemoteConnection.h"

#include <QTcpSocket>

RemoteConnection::RemoteConnection(QTcpSocket* socket, qsizetype maxHeaderBytes,
                                   qsizetype maxBodyBytes, int idleTimeoutMs)
    : QObject(socket),
      socket_(socket),
      maxHeaderBytes_(maxHeaderBytes),
      maxBodyBytes_(maxBodyBytes) {
    idle_.setSingleShot(true);
    idle_.setInterval(idleTimeoutMs);
    connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
    connect(socket_, &QTcpSocket::readyRead, this, &RemoteConnection::OnReadyRead);
    connect(socket_, &QTcpSocket::bytesWritten, &idle_, qOverload<>(&QTimer::start));
    idle_.start();
}

RemoteConnection* RemoteConnection::Of(QTcpSocket* socket) {
    return socket->findChild<RemoteConnection*>(QString(), Qt::FindDirectChildrenOnly);
}

void RemoteConnection::RequestTaken() {
    headerBytes_ = 0;
    bodyBytes_ = 0;
    headerEnded_ = false;
    tail_.clear();
}

void RemoteConnection::OnReadyRead() {
    idle_.start();
    // Qt HttpServer keeps what it has read of an unfinished request, so only
    // the new bytes are waiting here.
    const QByteArray chunk = socket_->peek(socket_->bytesAvailable());
    if (!headerEnded_) {
        const QByteArray seen = tail_ + chunk;
        const qsizetype end = seen.indexOf("\r\n\r\n");
        if (end < 0) {
            headerBytes_ += chunk.size();
            tail_ = seen.right(3);
        } else {
            headerEnded_ = true;
            const qsizetype headerPart = end + 4 - tail_.size();
            headerBytes_ += headerPart;
            bodyBytes_ += chunk.size() - headerPart;
        }
    } else {
        bodyBytes_ += chunk.size();
    }
    if (headerBytes_ > maxHeaderBytes_)
        Refuse("HTTP/1.1 431 Request Header Fields Too Large");
    else if (bodyBytes_ > maxBodyBytes_)
        Refuse("HTTP/1.1 413 Payload Too Large");
}

void RemoteConnection::Refuse(const QByteArray& statusLine) {
    // The server reads no more of this connection; what it holds of the
    // request stays bounded by the limits.
    disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    socket_->readAll();
    socket_->write(statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket_->disconnectFromHost();
}

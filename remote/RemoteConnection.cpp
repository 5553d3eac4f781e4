#include "remote/RemoteConnection.h"

#include <QTcpSocket>

namespace {

// How long a refused client has to take its answer before the connection is cut.
constexpr int kLingerMs = 1000;

// Qt HttpServer skips these before a request line.
bool IsLeadingSpace(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\v';
}

// Where the head ends in `head`, past its empty line, or -1. The server takes
// an empty line ended by CRLF or LF alone.
qsizetype HeadEnd(const QByteArray& head, qsizetype from) {
    for (qsizetype k = qMax<qsizetype>(from, 1); k < head.size(); ++k) {
        if (head[k] != '\n')
            continue;
        if (head[k - 1] == '\n')
            return k + 1;
        if (k >= 2 && head[k - 1] == '\r' && head[k - 2] == '\n')
            return k + 1;
    }
    return -1;
}

// The value of header `name` (lower case, with its colon) in `head`, or null.
QByteArray HeaderValue(const QByteArray& head, const QByteArray& name) {
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QByteArray line = lines[k].trimmed();
        if (line.size() >= name.size() && line.left(name.size()).toLower() == name)
            return line.mid(name.size()).trimmed();
    }
    return {};
}

}  // namespace

RemoteConnection::RemoteConnection(QTcpSocket* socket, const Limits& limits)
    : QObject(socket), socket_(socket), limits_(limits) {
    idle_.setSingleShot(true);
    idle_.setInterval(limits.idleTimeoutMs);
    connect(&idle_, &QTimer::timeout, socket_, &QTcpSocket::abort);
    deadline_.setSingleShot(true);
    deadline_.setInterval(limits.requestTimeoutMs);
    connect(&deadline_, &QTimer::timeout, this, [this] { Refuse("HTTP/1.1 408 Request Timeout"); });
    connect(socket_, &QTcpSocket::readyRead, this, &RemoteConnection::OnReadyRead);
    connect(socket_, &QTcpSocket::bytesWritten, &idle_, qOverload<>(&QTimer::start));
    idle_.start();
    deadline_.start();
}

RemoteConnection* RemoteConnection::Of(QTcpSocket* socket) {
    return socket->findChild<RemoteConnection*>(QString(), Qt::FindDirectChildrenOnly);
}

void RemoteConnection::RequestTaken() {
    seenWaiting_ = socket_->bytesAvailable();
}

void RemoteConnection::OnReadyRead() {
    if (refused_)
        return;
    idle_.start();
    // The server has read what came before, but for whole requests it has not
    // taken yet, which were followed here already.
    const qint64 waiting = socket_->bytesAvailable();
    const QByteArray fresh = socket_->peek(waiting).mid(seenWaiting_);
    // Unless it takes a whole request now, the server reads all that waits.
    seenWaiting_ = 0;
    Follow(fresh);
}

bool RemoteConnection::Follow(QByteArray bytes) {
    while (!bytes.isEmpty() && !refused_) {
        switch (part_) {
            case Part::Between: {
                qsizetype skip = 0;
                while (skip < bytes.size() && IsLeadingSpace(bytes[skip]))
                    ++skip;
                bytes.remove(0, skip);
                if (bytes.isEmpty())
                    break;
                part_ = Part::Head;
                if (!deadline_.isActive())
                    deadline_.start();
                break;
            }
            case Part::Head:
                bytes.remove(0, FollowHead(bytes));
                break;
            case Part::Body: {
                const qsizetype taken = qMin(bodyLeft_, bytes.size());
                bodyLeft_ -= taken;
                bytes.remove(0, taken);
                if (bodyLeft_ == 0)
                    RequestEnded();
                break;
            }
        }
    }
    return !refused_;
}

qsizetype RemoteConnection::FollowHead(const QByteArray& bytes) {
    const qsizetype before = head_.size();
    const qsizetype room = limits_.maxHeaderBytes + 1 - before;
    head_ += bytes.left(room);
    const qsizetype end = HeadEnd(head_, before - 2);
    if (end < 0) {
        if (head_.size() > limits_.maxHeaderBytes)
            Refuse("HTTP/1.1 431 Request Header Fields Too Large");
        return qMin(bytes.size(), room);
    }
    head_.truncate(end);
    const qsizetype used = end - before;
    if (HeadEnded())
        head_.clear();
    return used;
}

bool RemoteConnection::HeadEnded() {
    if (!HeaderValue(head_, "transfer-encoding:").isNull()) {
        Refuse("HTTP/1.1 411 Length Required");
        return false;
    }
    bool known = false;
    const qulonglong length = HeaderValue(head_, "content-length:").toULongLong(&known);
    if (known && length > static_cast<qulonglong>(limits_.maxBodyBytes)) {
        Refuse("HTTP/1.1 413 Payload Too Large");
        return false;
    }
    bodyLeft_ = known ? static_cast<qsizetype>(length) : 0;
    part_ = Part::Body;
    if (bodyLeft_ == 0)
        RequestEnded();
    return true;
}

void RemoteConnection::RequestEnded() {
    part_ = Part::Between;
    deadline_.stop();
}

void RemoteConnection::Refuse(const QByteArray& statusLine) {
    // The server reads no more of this connection; what it holds of the
    // request stays bounded by the limits.
    refused_ = true;
    deadline_.stop();
    disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    socket_->readAll();
    socket_->write(statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket_->disconnectFromHost();
    QTimer::singleShot(kLingerMs, socket_, &QTcpSocket::abort);
}

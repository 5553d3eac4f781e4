/*
 * A small blocking HTTP client for tests, built on QTcpSocket and needing no event loop.
 * RequestText composes a request, and Exchange sends it over a new HttpConnection and splits the
 * answer into status, head and body. The read methods add whatever arrives to received_ and then
 * search or measure that buffer, so bytes read past one goal remain for the next.
 */
#include "tests/remote/HttpClient.h"

#include <QElapsedTimer>
#include <QHostAddress>

namespace {

// RequestText writes this exact text and Send searches for it to add the port, so both must keep
// using the same constant.
const QByteArray kDefaultHost = "Host: 127.0.0.1\r\n";

// "HTTP/1.1 200 OK" gives 200; a line without a numeric second word gives 0.
int StatusOf(const QByteArray& head) {
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    return words.size() >= 2 ? words[1].toInt() : 0;
}

}  // namespace

// Names match in any case and the first match wins. Trimming drops the '\r' left by splitting at
// '\n'. An absent header and an empty one both give an empty result.
QByteArray HttpReply::Header(const QByteArray& name) const {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Each line in headers must bring its own "\r\n". A POST states its length even when the body is
// empty, as "Content-Length: 0".
QByteArray RequestText(const QByteArray& method, const QByteArray& path, const QByteArray& headers,
                       const QByteArray& body) {
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\n" + kDefaultHost + headers;
    if (!body.isEmpty() || method == "POST")
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

// Without a connection or a complete head, the reply comes back without head or body. The timeout
// applies to the head and the body separately, so a call can take about twice as long.
HttpReply Exchange(quint16 port, const QByteArray& request, int timeoutMs) {
    HttpConnection connection(port);
    HttpReply reply;
    if (!connection.Connected())
        return reply;
    connection.Send(request);
    reply.status = connection.ReadHead(timeoutMs);
    const QByteArray& all = connection.Received();
    const qsizetype end = all.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    reply.head = all.left(end);
    // Without a Content-Length this is 0, and the body stays empty.
    const qsizetype length = reply.Header("Content-Length").toLongLong();
    // The target counts from the start of the buffer: a head ending at 40 with a length of 10
    // needs 40 + 4 + 10 = 54 bytes.
    connection.ReadAtLeast(end + 4 + length, timeoutMs);
    reply.body = connection.Received().mid(end + 4, length);
    reply.closed = connection.WaitClosed(0);
    return reply;
}

HttpConnection::HttpConnection(quint16 port, const QHostAddress& from)
    : socket_(std::make_unique<QTcpSocket>()), port_(port) {
    // Binding must come before connecting, as it sets the address the server sees.
    if (!from.isNull())
        socket_->bind(from);
    socket_->connectToHost(QHostAddress::LocalHost, port);
    socket_->waitForConnected(5000);
}

bool HttpConnection::Connected() const {
    return socket_->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::Send(const QByteArray& bytes) {
    // RequestText's Host names the server without its port, which only the
    // connection knows.
    QByteArray request = bytes;
    request.replace(kDefaultHost, "Host: 127.0.0.1:" + QByteArray::number(port_) + "\r\n");
    socket_->write(request);
    socket_->waitForBytesWritten(5000);
}

int HttpConnection::ReadHead(int timeoutMs) {
    ReadUntil("\r\n\r\n", timeoutMs);
    return received_.contains("\r\n\r\n") ? StatusOf(received_) : 0;
}

// Counts all bytes received so far, not just new ones. Data is read before the state is checked,
// so bytes that came just before a close still count.
bool HttpConnection::ReadAtLeast(qsizetype bytes, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (true) {
        received_ += socket_->readAll();
        if (received_.size() >= bytes)
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || socket_->state() != QAbstractSocket::ConnectedState)
            return false;
        socket_->waitForReadyRead(static_cast<int>(left));
    }
}

// An empty text never matches, so the call collects everything until the peer closes or time runs
// out, then returns false.
bool HttpConnection::ReadUntil(const QByteArray& text, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (true) {
        received_ += socket_->readAll();
        if (!text.isEmpty() && received_.contains(text))
            return true;
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || socket_->state() != QAbstractSocket::ConnectedState)
            return false;
        socket_->waitForReadyRead(static_cast<int>(left));
    }
}

// With a timeout of 0 this only tests the current state. Otherwise it keeps reading while it
// waits, so late data is not lost.
bool HttpConnection::WaitClosed(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (socket_->state() == QAbstractSocket::ConnectedState) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return false;
        if (socket_->waitForReadyRead(static_cast<int>(left)))
            received_ += socket_->readAll();
    }
    received_ += socket_->readAll();
    return true;
}

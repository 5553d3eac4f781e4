#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

// A plain HTTP/1.1 client for the remote view's tests: it sends exactly the
// bytes a test writes, so that malformed and oversized requests can be sent.
struct HttpReply {
    int status = 0;  // 0: no complete reply head came
    QByteArray head;
    QByteArray body;
    bool closed = false;  // the server closed the connection

    // The value of header `name` (case-insensitive), or empty.
    QByteArray Header(const QByteArray& name) const;
};

// "GET PATH HTTP/1.1" with Host and `headers` (each ending in "\r\n"). The
// Host is 127.0.0.1 with the port of the server that HttpConnection sends it
// to; a test that gives a Host of its own writes the request out.
QByteArray RequestText(const QByteArray& method, const QByteArray& path,
                       const QByteArray& headers = {}, const QByteArray& body = {});

// Sends `request` to 127.0.0.1:`port` and reads the reply head and as much
// of the body as its Content-Length says.
HttpReply Exchange(quint16 port, const QByteArray& request, int timeoutMs = 5000);

// A connection kept open by the test: a stream, or one that sends slowly.
class HttpConnection {
public:
    // To 127.0.0.1:`port`, from `from` when it is given (another loopback address).
    explicit HttpConnection(quint16 port, const QHostAddress& from = {});
    bool Connected() const;
    void Send(const QByteArray& bytes);
    // Reads until the reply head has come; its status, or 0.
    int ReadHead(int timeoutMs = 5000);
    // Reads until at least `bytes` have come in all.
    bool ReadAtLeast(qsizetype bytes, int timeoutMs = 5000);
    // Reads until `text` has come after the head, or the time is up.
    bool ReadUntil(const QByteArray& text, int timeoutMs = 5000);
    // Waits for the server to close the connection.
    bool WaitClosed(int timeoutMs = 5000);
    const QByteArray& Received() const { return received_; }

private:
    std::unique_ptr<QTcpSocket> socket_;
    quint16 port_;
    QByteArray received_;
};

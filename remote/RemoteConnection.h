#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// The limits on one connection, kept beside Qt HttpServer's own reading. It
// follows the requests in the bytes as they come (a head up to its empty line,
// then as many bytes of body as its Content-Length says, then the next
// request) and refuses, before the server has read them, a head or a body
// larger than a request may hold (431, 413) or a body without a length (411).
// A request must be whole within its time from the accept, or from its first
// byte on a kept connection, however slowly its bytes trickle in (408); a
// connection where nothing moved either way for the idle time is closed.
// Connected to the socket before the server, so it sees each chunk first.
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qsizetype maxHeaderBytes = 0;
        qsizetype maxBodyBytes = 0;
        int idleTimeoutMs = 0;
        int requestTimeoutMs = 0;
    };

    RemoteConnection(QTcpSocket* socket, const Limits& limits);

    // The server took a whole request; the bytes still waiting in the socket
    // were all seen here already.
    void RequestTaken();

    static RemoteConnection* Of(QTcpSocket* socket);

private:
    enum class Part { Between, Head, Body };

    void OnReadyRead();
    // Follows `bytes`; false once the connection was refused.
    bool Follow(QByteArray bytes);
    qsizetype FollowHead(const QByteArray& bytes);
    bool HeadEnded();
    void RequestEnded();
    void Refuse(const QByteArray& statusLine);

    QTcpSocket* socket_;
    Limits limits_;
    Part part_ = Part::Between;
    QByteArray head_;
    qsizetype bodyLeft_ = 0;
    qint64 seenWaiting_ = 0;
    bool refused_ = false;
    QTimer idle_;
    QTimer deadline_;
};

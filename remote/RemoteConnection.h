#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// The limits on one connection, kept beside Qt HttpServer's own reading: it
// counts the bytes of the request under way and, once they are more than a
// request may hold (headers, then body), answers 431 or 413 and closes; it
// closes the connection when nothing moved either way for the idle time. Connected to
// the socket before the server, so it sees each chunk first.
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    RemoteConnection(QTcpSocket* socket, qsizetype maxHeaderBytes, qsizetype maxBodyBytes,
                     int idleTimeoutMs);

    // A whole request was taken: the next one counts from zero.
    void RequestTaken();

    static RemoteConnection* Of(QTcpSocket* socket);

private:
    void OnReadyRead();
    void Refuse(const QByteArray& statusLine);

    QTcpSocket* socket_;
    qsizetype maxHeaderBytes_;
    qsizetype maxBodyBytes_;
    qsizetype headerBytes_ = 0;
    qsizetype bodyBytes_ = 0;
    bool headerEnded_ = false;
    QByteArray tail_;  // the last bytes seen, for an end of the headers across two chunks
    QTimer idle_;
};

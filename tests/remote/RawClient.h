#pragma once

#include <QByteArray>

// A plain TCP client on loopback for the tests of the server's limits: many
// of them cost a file descriptor each and no event loop, and each can come
// from another loopback address than 127.0.0.1.
class RawClient {
public:
    RawClient() = default;
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Connects from `from` (a 127.x.y.z address) to 127.0.0.1:`port`.
    bool Connect(quint16 port, const char* from = "127.0.0.1");
    bool Send(const QByteArray& bytes);
    // Whether the server closed or reset the connection, waiting up to
    // `timeoutMs`; what came before is kept in Received().
    bool Closed(int timeoutMs = 0);
    // Reads until `text` came, the connection ended or the time is up.
    bool ReadUntil(const QByteArray& text, int timeoutMs = 5000);
    const QByteArray& Received() const { return received_; }
    void Close();

private:
    // Reads what waits; false once the connection has ended.
    bool ReadWaiting(int timeoutMs);

    int fd_ = -1;
    bool ended_ = false;
    QByteArray received_;
};

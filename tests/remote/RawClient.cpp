/*
 * Wraps one IPv4 socket whose reads all go through ReadWaiting, which polls, takes at most one
 * chunk and appends it to received_. Closed and ReadUntil repeat that step until their condition
 * or deadline, so bytes read by one stay visible to the other. Connect starts with Close, so an
 * object can be reused.
 */
#include "tests/remote/RawClient.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

RawClient::~RawClient() {
    Close();
}

bool RawClient::Connect(quint16 port, const char* from) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding first fixes the source address; the port left at 0 lets the system pick one.
    return ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
           ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof(server)) == 0;
}

bool RawClient::Send(const QByteArray& bytes) {
    if (fd_ < 0)
        return false;
    return ::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) ==
           bytes.size();
}

bool RawClient::ReadWaiting(int timeoutMs) {
    if (fd_ < 0 || ended_)
        return false;
    pollfd poll{fd_, POLLIN, 0};
    // A timeout counts as still open, so callers keep their own deadline.
    if (::poll(&poll, 1, timeoutMs) <= 0)
        return true;
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (n > 0) {
        received_.append(chunk, n);
        return true;
    }
    // Nothing to read yet is no end; a zero-byte read or a reset is.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    ended_ = true;
    return false;
}

bool RawClient::Closed(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    do {
        // Runs at least once, so a zero timeout still polls for up to 10 ms.
        if (!ReadWaiting(10))
            return true;
    } while (timer.elapsed() < timeoutMs);
    return ended_;
}

bool RawClient::ReadUntil(const QByteArray& text, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!received_.contains(text)) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || !ReadWaiting(static_cast<int>(left)))
            return received_.contains(text);
    }
    return true;
}

void RawClient::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ended_ = false;
    received_.clear();
}

#pragma once

// Stream clients of the remote view for the benchmarks: plain sockets on
// loopback, so that the clients cost the measured threads nothing.
#include <QtGlobal>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Connects to 127.0.0.1:`port` and asks for the stream; -1 when it cannot.
// Stream `index` comes from loopback address 127.0.1.(index / 8 + 1), so that
// no address opens more connections than the server allows one address.
inline int OpenStream(quint16 port, int index) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000100u + static_cast<quint32>(index / 8 + 1));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    const std::string request =
        "GET /api/v1/stream HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Streams whose events are read and dropped on a thread of their own.
class DiscardingStreams {
public:
    DiscardingStreams(quint16 port, int count) {
        for (int k = 0; k < count; ++k)
            fds_.push_back(OpenStream(port, k));
        reader_ = std::thread([this] { Read(); });
    }
    ~DiscardingStreams() {
        stop_ = true;
        reader_.join();
        for (int fd : fds_)
            ::close(fd);
    }
    bool Ok() const {
        for (int fd : fds_) {
            if (fd < 0)
                return false;
        }
        return true;
    }

private:
    void Read() {
        std::vector<pollfd> polls;
        for (int fd : fds_)
            polls.push_back({fd, POLLIN, 0});
        char chunk[65536];
        while (!stop_) {
            if (::poll(polls.data(), polls.size(), 50) <= 0)
                continue;
            for (const pollfd& p : polls) {
                if (p.revents & POLLIN) [[maybe_unused]]
                    const ssize_t n = ::read(p.fd, chunk, sizeof chunk);
            }
        }
    }

    std::vector<int> fds_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
};

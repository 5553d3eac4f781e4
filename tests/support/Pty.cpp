/*
 * Opens a pseudo-terminal pair and lets a test act as the device on its master side. Receive is
 * the one place that waits, in poll and against a deadline, and Pending is built on it.
 */
#include "tests/support/Pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>

Pty::Pty() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
        path_ = QString::fromLocal8Bit(name);
        // Non-blocking, so that a read or write on the master cannot hang the test.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
}

Pty::~Pty() {
    Close();
}

void Pty::Close() {
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    // Makes a second Close, such as the destructor's, do nothing, and Ok() false.
    master_ = slave_ = -1;
}

void Pty::Send(const Bytes& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

Pty::Bytes Pty::Receive(std::size_t count, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    Bytes got;
    const auto deadline = Clock::now() + timeout;
    while (got.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        std::uint8_t buf[512];
        // May take more than is still wanted, so the result can be longer than count.
        const ssize_t r = ::read(master_, buf, sizeof buf);
        if (r <= 0)
            break;
        got.insert(got.end(), buf, buf + r);
    }
    return got;
}

Pty::Bytes Pty::Pending() {
    // A count that is never reached, so the look lasts its full 50 ms.
    return Receive(SIZE_MAX, std::chrono::milliseconds(50));
}

termios Pty::SlaveSettings() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
}

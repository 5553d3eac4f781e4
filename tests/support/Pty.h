#pragma once

#include <QString>

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// A pseudo-terminal: the code under test opens the slave by its path, the test
// plays the unit on the master (or leaves it unserved, so that every request
// goes unanswered). The test keeps its own slave descriptor to look at the
// line settings.
class Pty {
public:
    using Bytes = std::vector<std::uint8_t>;

    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool Ok() const { return master_ >= 0; }
    const QString& Path() const { return path_; }

    // Hangs the line up: the slave side sees the device go away.
    void Close();

    void Send(const Bytes& bytes);

    // What the other side sent, waiting at most `timeout` for `count` bytes.
    Bytes Receive(std::size_t count,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

    // Bytes that arrive within a short look; for checking that nothing came.
    Bytes Pending();

    termios SlaveSettings() const;
    int SlaveFd() const { return slave_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

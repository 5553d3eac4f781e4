/*
 * Gathers bytes across reads until a newline ends the line, and decodes UTF-8 only then, so a
 * character split between two reads stays whole.
 */
#include "sim/SimLineReader.h"

#include <unistd.h>
#include <cerrno>

bool SimLineReader::ReadFrom(int fd) {
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    if (n == 0)
        return false;
    for (ssize_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c == '\n') {
            lines_ << (overlong_ ? OverlongLine() : QString::fromUtf8(partial_).trimmed());
            partial_.clear();
            overlong_ = false;
        } else if (static_cast<std::size_t>(partial_.size()) < kMaxLine) {
            partial_.append(c);
        } else {
            overlong_ = true;
        }
    }
    return true;
}

QStringList SimLineReader::TakeLines() {
    QStringList lines;
    lines.swap(lines_);
    return lines;
}

/*
 * Opens a path without blocking, checks the opened descriptor rather than the path, and hands it
 * over only once it is a regular file in blocking mode.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

RegularFile RegularFile::Open(const char* path, int flags, mode_t mode) {
    RegularFile file;
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        file.openError = errno;
        return file;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &file.st) != 0 || !S_ISREG(file.st.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return file;
    }
    file.fd = fd;
    return file;
}

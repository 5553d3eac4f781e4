#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// A file that must be a regular one: a FIFO or a device in its place would
// block the program or never end. It is opened with O_NONBLOCK, so that even
// one put there after a check cannot block the opening, kept only when it is
// a regular file, and then made blocking again.
struct RegularFile {
    int fd = -1;        // -1 when refused; the caller closes it otherwise
    int openError = 0;  // errno of a failed open(2); 0 when it opened but was refused
    struct stat st {};  // the file's status, when fd >= 0

    // `flags` and `mode` as for open(2); O_NONBLOCK, O_NOCTTY and O_CLOEXEC are added.
    static RegularFile Open(const char* path, int flags, mode_t mode = 0);
};

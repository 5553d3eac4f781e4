/*
 * Opens a pseudo-terminal pair, puts the slave into raw mode and makes the master non-blocking.
 * Both descriptors and the slave's path are stored together once the setup has gone through, so a
 * failed Open leaves the object closed. Close resets all three.
 */
#include "sim/SimPty.h"

#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {
// Reads errno, so it has to run before another call, such as the ::close in the error paths, can
// change it.
QString Errno(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), file_io::ErrorText(errno));
}
}  // namespace

bool SimPty::Open(QString* error) {
    Close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        if (error)
            *error = Errno("posix_openpt");
        return false;
    }
    char name[128] = {};
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, name, sizeof name) != 0) {
        if (error)
            *error = Errno("pty setup");
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (slave < 0) {
        if (error)
            *error = Errno("open pty slave");
        ::close(master);
        return false;
    }
    termios tio{};
    if (tcgetattr(slave, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cc[VMIN] = 1;
        tio.c_cc[VTIME] = 0;
        tcsetattr(slave, TCSANOW, &tio);
    }
    const int flags = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, flags | O_NONBLOCK);
    master_ = master;
    slave_ = slave;
    slavePath_ = QString::fromLocal8Bit(name);
    return true;
}

void SimPty::Close() {
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    // With -1 in place, a second Close cannot hit a descriptor number that has since been given to
    // something else.
    slave_ = master_ = -1;
    slavePath_.clear();
}

void SimPty::ReleaseExclusive() const {
    if (slave_ >= 0)
        ioctl(slave_, TIOCNXCL);
}

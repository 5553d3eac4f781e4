/*
 * Opens a character device as a raw serial line and returns its descriptor, which the caller then
 * owns and has to close. The arguments are checked before the device is touched. Each failure
 * leaves through one lambda that fills the error text and closes whatever was opened.
 */
#include "sim/SimSerialDevice.h"

#include "platform/FileIo.h"

#include <QFile>

// termios2 allows any rate; it cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {
QString Errno(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, file_io::ErrorText(errno));
}
}  // namespace

int SimSerialDevice::Open(const QString& path, int baud, char parity, int stopBits,
                          QString* error) {
    // The text is built from errno before the lambda runs, so its ::close cannot spoil the
    // message. An fd of -1 means that nothing is open yet.
    auto fail = [&](const QString& text, int fd) {
        if (error)
            *error = text;
        if (fd >= 0)
            ::close(fd);
        return -1;
    };
    if (baud <= 0)
        return fail(QStringLiteral("bad rate %1").arg(baud), -1);
    if (parity != 'E' && parity != 'O' && parity != 'N')
        return fail(QStringLiteral("bad parity"), -1);
    if (stopBits != 1 && stopBits != 2)
        return fail(QStringLiteral("bad stop bits"), -1);

    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(Errno(path), -1);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        return fail(QStringLiteral("%1 is not a character device").arg(path), fd);
    }
    if (ioctl(fd, TIOCEXCL) != 0)
        return fail(Errno(path + QStringLiteral(" exclusive")), fd);

    struct termios2 tio {};
    if (ioctl(fd, TCGETS2, &tio) != 0)
        return fail(Errno(path + QStringLiteral(" settings")), fd);
    // Plain assignment, not |=, clears what an earlier user left set, such as software flow
    // control or newline translation.
    tio.c_iflag = IGNBRK;
    if (parity != 'N')
        tio.c_iflag |= INPCK | IGNPAR;
    tio.c_oflag = 0;
    tio.c_lflag = 0;
    // BOTHER makes the driver take the rate as a plain number from c_ispeed and c_ospeed. CRTSCTS
    // is absent, so hardware flow control is off.
    tio.c_cflag = CS8 | CREAD | CLOCAL | BOTHER;
    if (parity != 'N')
        tio.c_cflag |= PARENB;
    // PARENB alone means even parity.
    if (parity == 'O')
        tio.c_cflag |= PARODD;
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    tio.c_ispeed = static_cast<speed_t>(baud);
    tio.c_ospeed = static_cast<speed_t>(baud);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (ioctl(fd, TCSETS2, &tio) != 0)
        return fail(Errno(path + QStringLiteral(" settings")), fd);
    // Discards bytes queued in either direction before the new settings took effect.
    ioctl(fd, TCFLSH, TCIOFLUSH);
    return fd;
}

#include "platform/SerialDevice.h"

#include <QtGlobal>

#include <sys/sysmacros.h>
#include <termios.h>

#include <cerrno>
#include <iterator>

namespace serialdev {
namespace {

struct SpeedCode {
    int baud;
    speed_t code;
};

constexpr SpeedCode kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

// Unix98 pseudo-terminal slaves use majors 136..143.
constexpr unsigned kPtySlaveMajorFirst = 136;
constexpr unsigned kPtySlaveMajorLast = 143;

}  // namespace

const char* LineModeRefusal(int numStopBits) {
    return numStopBits == 1
               ? QT_TRANSLATE_NOOP("Rs232Port", "полтора стоповых бита здесь не поддерживаются")
               : "";
}

bool SetLineMode(termios& t, int parityType, int parityCheck, int numStopBits) {
    if (*LineModeRefusal(numStopBits) != '\0') {
        errno = EINVAL;
        return false;
    }
    // Has to run first: it clears PARENB and PARMRK, so a later call would undo the parity and the
    // marking of line errors set below.
    cfmakeraw(&t);

    // With HUPCL cleared, the last close of the device does not drop the modem lines.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR | HUPCL);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    if (parityType == 0) {
        t.c_cflag |= PARENB;
    } else if (parityType == 1) {
        t.c_cflag |= PARENB | PARODD;
    }
    if (numStopBits != 0)
        t.c_cflag |= CSTOPB;

    // IGNBRK and IGNPAR must be off, or breaks and bad bytes would be dropped before PARMRK could
    // mark them.
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | IGNBRK | BRKINT | ISTRIP);
    t.c_iflag |= PARMRK;
    if (parityCheck & 1)
        t.c_iflag |= INPCK;

    // With VMIN 1 and VTIME 0 a blocking read waits for at least one byte, with no time limit.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return true;
}

bool SetStandardSpeed(termios& t, int baud) {
    for (const SpeedCode& s : kSpeeds) {
        if (s.baud == baud)
            return cfsetispeed(&t, s.code) == 0 && cfsetospeed(&t, s.code) == 0;
    }
    return false;
}

int StandardSpeedOf(const termios& t) {
    const speed_t code = cfgetospeed(&t);
    for (const SpeedCode& s : kSpeeds) {
        if (s.code == code)
            return s.baud;
    }
    return -1;
}

LineCodes Describe(const termios& t, int baud) {
    LineCodes c;
    c.baudRate = baud;
    switch (t.c_cflag & CSIZE) {
        case CS5:
            c.byteSize = 5;
            break;
        case CS6:
            c.byteSize = 6;
            break;
        case CS7:
            c.byteSize = 7;
            break;
        default:
            c.byteSize = 8;
            break;
    }
    // PARODD counts only together with PARENB; without PARENB the parity keeps its default of 0.
    if (t.c_cflag & PARENB)
        c.parity = (t.c_cflag & PARODD) ? 1 : 2;
    c.stopBits = (t.c_cflag & CSTOPB) ? 2 : 0;
    return c;
}

bool IsPseudoTerminal(dev_t rdev) {
    const unsigned m = major(rdev);
    return m >= kPtySlaveMajorFirst && m <= kPtySlaveMajorLast;
}

}  // namespace serialdev

#pragma once

#include <sys/types.h>

struct termios;

// Helpers for a serial character device under termios.
namespace serialdev {

// Line settings in the codes the line-settings report uses: parity 0 none,
// 1 odd, 2 even; stop bits 0 one, 2 two.
struct LineCodes {
    int baudRate = 0;
    int byteSize = 0;
    int parity = 0;
    int stopBits = 0;
};

// Puts `t` into the unit's raw mode: 8 data bits, receiver on, modem lines
// ignored, no flow control of any kind, no character processing. Parity:
// parityType 0 even, 1 odd, anything else none. Input parity checking only
// when bit 0 of parityCheck is set. Stop bits: numStopBits 0 one, 1 one and a
// half, anything else two. Line errors and breaks are always marked in the
// input (0xFF 0x00 prefix, a data byte 0xFF doubled) so a read can fail on them.
// Returns false with errno EINVAL for a setting the driver cannot take (see
// LineModeRefusal); `t` is then unchanged.
bool SetLineMode(termios& t, int parityType, int parityCheck, int numStopBits);

// Why SetLineMode refuses these settings (a Russian source text of the context
// "Rs232Port", for QCoreApplication::translate), or an empty text when it
// takes them.
// One and a half stop bits cannot be set with 8 data bits under termios.
const char* LineModeRefusal(int numStopBits);

// Sets a speed that has a B-constant; false when `baud` has none.
bool SetStandardSpeed(termios& t, int baud);

// The line codes of `t`, with `baud` (the speed as the driver reports it).
LineCodes Describe(const termios& t, int baud);

// The speed of `t` in bit/s when it holds a B-constant, else -1.
int StandardSpeedOf(const termios& t);

// Sets any speed through the termios2 interface (BOTHER); errno on failure.
bool SetCustomSpeed(int fd, int baud);

// The output speed the driver reports in bit/s, or -1 (errno set).
int ReadSpeed(int fd);

// Whether `rdev` is the slave side of a pseudo-terminal, which has no line:
// its driver keeps no parity and ignores the speed and modem lines.
bool IsPseudoTerminal(dev_t rdev);

}  // namespace serialdev

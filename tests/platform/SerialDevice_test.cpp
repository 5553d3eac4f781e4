/*
 * Checks how a serial line is set up through termios and how input marked by the terminal driver
 * is turned back into plain data. The line tests change a termios structure in memory and look at
 * its flags, so no port is opened. The input tests feed MarkedInput one byte at a time. The two
 * belong together: the line mode sets PARMRK, with which the driver puts 0xFF 0x00 before a byte
 * received in error and doubles a real 0xFF.
 */
#include "platform/SerialDevice.h"
#include "platform/MarkedInput.h"

#include <termios.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Starts from settings a raw line must not have, such as echo, line editing, flow control and
// 7-bit bytes, so that SetLineMode has something to clear. The speed of 38400 lets the tests see
// whether a call has touched it.
termios CookedTerminal() {
    termios t{};
    t.c_iflag = ICRNL | IXON | IXOFF | IGNPAR | ISTRIP | BRKINT;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | PARENB | CRTSCTS | HUPCL;
    t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 5;
    cfsetispeed(&t, B38400);
    cfsetospeed(&t, B38400);
    return t;
}

TEST(SerialLineMode, ParityAndStopBitsFromTheSettings) {
    // The settings use 0 for even, 1 for odd and 2 for no parity, and 0 for one stop bit and 2 for
    // two. The reported codes number parity differently: even comes back as 2, odd as 1 and none
    // as 0.
    struct Case {
        int parityType, parityCheck, numStopBits;
        bool parenb, parodd, inpck, cstopb;
        int reportedParity, reportedStopBits;
    };
    const Case cases[] = {
        {0, 0, 2, true, false, false, true, 2, 2},     // the defaults: even, unchecked, two
        {1, 1, 0, true, true, true, false, 1, 0},      // odd, checked, one
        {2, 0, 2, false, false, false, true, 0, 2},    // none
        {5, 0, 7, false, false, false, true, 0, 2},    // out of range: none, two
        {-3, 0, -1, false, false, false, true, 0, 2},  // likewise
        {0, 3, 2, true, false, true, true, 2, 2},      // only bit 0 of the check counts
        {0, 2, 2, true, false, false, true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parity " << c.parityType << " check " << c.parityCheck
                                        << " stop " << c.numStopBits);
        termios t = CookedTerminal();
        ASSERT_TRUE(serialdev::SetLineMode(t, c.parityType, c.parityCheck, c.numStopBits));
        EXPECT_EQ((t.c_cflag & PARENB) != 0, c.parenb);
        EXPECT_EQ((t.c_cflag & PARODD) != 0, c.parodd);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.cstopb);
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.inpck);

        // The same raw line in every case.
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        // Compared with the full mask, since a test against zero would pass with just one of the
        // two bits set.
        EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
        EXPECT_EQ(t.c_cflag & (CRTSCTS | HUPCL), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP | IGNPAR | BRKINT), 0u);
        // With IGNPAR cleared and PARMRK set, a bad byte arrives marked instead of being dropped;
        // MarkedInput relies on these marks.
        EXPECT_NE(t.c_iflag & PARMRK, 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        // VMIN 1 with VTIME 0 makes a blocking read wait without a time limit for at least one
        // byte.
        EXPECT_EQ(t.c_cc[VMIN], 1);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B38400));

        // The baud rate reported is the argument and not the speed in t: 9600 comes back although
        // t still holds B38400.
        const serialdev::LineCodes codes = serialdev::Describe(t, 9600);
        EXPECT_EQ(codes.baudRate, 9600);
        EXPECT_EQ(codes.byteSize, 8);
        EXPECT_EQ(codes.parity, c.reportedParity);
        EXPECT_EQ(codes.stopBits, c.reportedStopBits);
    }
}

TEST(SerialLineMode, OneAndAHalfStopBitsIsRefusedUntouched) {
    termios t = CookedTerminal();
    const termios before = t;
    // Cleared first, so that EINVAL can come from this call alone.
    errno = 0;
    EXPECT_FALSE(serialdev::SetLineMode(t, 0, 0, 1));
    EXPECT_EQ(errno, EINVAL);
    // Compares the whole structure, so a refusal that came after some flags had been changed would
    // fail here.
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

TEST(SerialLineMode, StandardSpeeds) {
    const struct {
        int baud;
        bool standard;
    } cases[] = {{2400, true},   {4800, true},    {9600, true},   {19200, true},
                 {38400, true},  {57600, true},   {115200, true}, {2401, false},
                 {14400, false}, {100000, false}, {0, false},     {-9600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        termios t = CookedTerminal();
        EXPECT_EQ(serialdev::SetStandardSpeed(t, c.baud), c.standard);
        // A refused speed leaves the 38400 of CookedTerminal in place, and 2401 is not rounded to
        // 2400. Zero has to be refused as well, since B0 means hang up in termios.
        EXPECT_EQ(serialdev::StandardSpeedOf(t), c.standard ? c.baud : 38400);
    }
}

// What came out of a marked stream up to its end or its first line error. A pending result means
// that the stream stopped after an 0xFF whose meaning depends on the next byte.
struct Decoded {
    std::vector<std::uint8_t> data;
    bool lineError = false;
    bool pending = false;
};

Decoded Decode(const std::vector<std::uint8_t>& raw) {
    MarkedInput m;
    Decoded d;
    for (std::uint8_t b : raw) {
        std::uint8_t out = 0;
        const MarkedInput::Step s = m.Take(b, out);
        // A step may yield neither data nor an error, as after the first 0xFF of a pair, and then
        // out is not used.
        if (s == MarkedInput::Step::kData)
            d.data.push_back(out);
        if (s == MarkedInput::Step::kLineError) {
            d.lineError = true;
            break;
        }
    }
    d.pending = m.Pending();
    return d;
}

TEST(MarkedInput, UndoesTheMarking) {
    using V = std::vector<std::uint8_t>;
    // A pair of 0xFF gives one data byte, so four give two. A single 0xFF at the end gives no data
    // yet and leaves the decoder pending. In 10 FF 00 41 the 41 is the damaged byte and must not
    // appear in the data.
    const struct {
        V raw;
        V data;
        bool lineError;
        bool pending;
    } cases[] = {
        {{0x01, 0x00, 0x7E, 0xFE}, {0x01, 0x00, 0x7E, 0xFE}, false, false},
        {{0xFF, 0xFF}, {0xFF}, false, false},
        {{0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0x20}, {0x10, 0xFF, 0xFF, 0x20}, false, false},
        {{0x10, 0xFF}, {0x10}, false, true},
        {{0x10, 0xFF, 0x00, 0x41}, {0x10}, true, false},
        {{0xFF, 0x00, 0x00}, {}, true, false},  // a break
        {{0xFF, 0x12}, {}, true, false},        // not a valid marked stream
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.raw));
        const Decoded d = Decode(c.raw);
        EXPECT_EQ(d.data, c.data);
        EXPECT_EQ(d.lineError, c.lineError);
        EXPECT_EQ(d.pending, c.pending);
    }
}

}  // namespace

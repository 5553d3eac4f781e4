/*
 * Checks how SimCommandLine turns arguments into the settings for a run on a pseudo-terminal or a
 * given device. Parse returns a result that tests as true and carries the fields when the line is
 * accepted; otherwise it tests as false and a message is left in the string passed by pointer. The
 * tests cover a long line, the defaults, help on its own and lines that must be refused.
 */
#include "sim/SimCommandLine.h"

#include <gtest/gtest.h>

namespace {

// The list starts with the first option; no program name goes in front.
QStringList Args(std::initializer_list<const char*> list) {
    QStringList args;
    for (const char* a : list)
        args << QString::fromLatin1(a);
    return args;
}

TEST(SimCommandLine, FullPtyLine) {
    QString error;
    // Mixes both ways of giving a value, --link /tmp/x and --eeprom=/tmp/e. The firmware is split
    // at the dot, so 2.17 gives 2 and 17, and the seed 0x10 is read as hex, which makes 16.
    const auto line = SimCommandLine::Parse(
        Args({"--pty", "--link", "/tmp/x", "--eeprom=/tmp/e", "--firmware", "2.17", "--seed",
              "0x10", "--emulate-baud", "--baud", "2400", "--control", "/tmp/fifo"}),
        &error);
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_TRUE(line->pty);
    EXPECT_EQ(line->link, "/tmp/x");
    EXPECT_EQ(line->options.eepromFile, "/tmp/e");
    EXPECT_EQ(line->options.fwMajor, 2);
    EXPECT_EQ(line->options.fwMinor, 17);
    EXPECT_EQ(line->options.seed, 16u);
    EXPECT_TRUE(line->options.emulateBaud);
    EXPECT_EQ(line->options.baud, 2400);
    EXPECT_EQ(line->controlFifo, "/tmp/fifo");
}

TEST(SimCommandLine, Defaults) {
    const auto line = SimCommandLine::Parse(Args({"--device", "/dev/ttyUSB0"}), nullptr);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->device, "/dev/ttyUSB0");
    EXPECT_EQ(line->options.fwMajor, 1);
    EXPECT_EQ(line->options.fwMinor, 2);
    EXPECT_EQ(line->options.baud, 9600);
    EXPECT_EQ(line->options.parity, 'E');
    EXPECT_EQ(line->options.stopBits, 2);
    EXPECT_FALSE(line->options.emulateBaud);
}

TEST(SimCommandLine, HelpNeedsNothingElse) {
    // Accepted without --pty or --device, although a line with no arguments at all is refused
    // below.
    const auto line = SimCommandLine::Parse(Args({"--help"}), nullptr);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
    EXPECT_TRUE(SimCommandLine::Usage().contains("fault KIND N"));
}

TEST(SimCommandLine, RefusesWhatMakesNoSense) {
    // The pseudo-terminal and a device exclude each other, and --link is refused with a device. A
    // firmware needs exactly two parts, so 1 and 1.2.3 both fail, and a major number of 256 is too
    // large.
    const std::vector<QStringList> bad = {
        Args({}),
        Args({"--pty", "--device", "/dev/ttyS0"}),
        Args({"--device", "/dev/ttyS0", "--link", "/tmp/x"}),
        Args({"--pty", "--firmware", "1"}),
        Args({"--pty", "--firmware", "256.0"}),
        Args({"--pty", "--firmware", "1.2.3"}),
        Args({"--pty", "--seed", "-1"}),
        Args({"--pty", "--seed", "many"}),
        Args({"--pty", "--baud", "10"}),
        Args({"--pty", "--parity", "mark"}),
        Args({"--pty", "--stop-bits", "1.5"}),
        Args({"--pty", "--link"}),
        Args({"--pty", "--pty=yes"}),
        Args({"--pty", "--verbose"}),
        Args({"--pty", "stray"}),
    };
    for (const QStringList& args : bad) {
        // Declared inside the loop, so a message left by an earlier row cannot satisfy the check.
        QString error;
        EXPECT_FALSE(SimCommandLine::Parse(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty()) << args.join(' ').toStdString();
    }
}

}  // namespace

/*
 * Exercises Rs232Port on pseudo-terminals: the port opens the slave end by path, while the test
 * sends and receives on the other end and inspects the line settings. A port loads its settings
 * from a SettingsStore when constructed and writes them back when destroyed, so tests that check
 * the store put the port in an inner scope. Write and Read open the device themselves when it is
 * not open, and many tests rely on this to see when a reopening happens. Failures are checked
 * through DiagnosticText, the technical log, and FailureReason, the operator's text. Symbolic
 * links let a test swap the device behind an unchanged name.
 */
#include "link/Rs232Port.h"

#include "platform/Rs232Section.h"
#include "platform/SerialDevice.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Hex.h"
#include "tests/support/Pty.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
namespace rs = keys::rs232;

// Whole milliseconds, rounded down: 549.9 counts as 549. A lower limit on the elapsed time
// therefore cannot be met by rounding. The steady clock is immune to changes of the system time.
long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// Bytes the line holds for its reader (in raw mode).
int PendingOn(const Pty& pty) {
    // A failed query gives -1, which no caller waits for, so it cannot pass for an empty or filled
    // line.
    int pending = 0;
    return ::ioctl(pty.SlaveFd(), FIONREAD, &pending) == 0 ? pending : -1;
}

// A plain number of bauds, comparable with BaudRate even for rates such as 12345 that have no
// termios constant.
int SlaveSpeed(const Pty& pty) {
    return serialdev::ReadSpeed(pty.SlaveFd());
}

// Gives each test its own store and temporary directory. Ports made within one test share the
// store, so the settings of a destroyed port are the starting values of the next one; tests that
// loop set again what matters to them.
class Rs232PortTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with paths in a
    // directory that was not created.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A port on `device` whose other settings come from the store.
    std::unique_ptr<Rs232Port> PortOn(const QString& device) {
        auto port = std::make_unique<Rs232Port>(store_);
        // Set after construction, so it replaces a name that an earlier port left in the store.
        port->DeviceName = device;
        return port;
    }

    // A link like /dev/serial/by-id/... that can be pointed at another device.
    QString LinkPath() const { return dir_.filePath("unit-port"); }
    void PointLinkAt(const QString& target) {
        // The old link has to go first because create_symlink fails on an existing name. Removing
        // acts on the link and not on the device behind it, and a link that does not exist yet is
        // no error.
        std::filesystem::remove(LinkPath().toStdString());
        std::filesystem::create_symlink(target.toStdString(), LinkPath().toStdString());
    }

    // Outlives the ports, which are locals of the test bodies and still write their settings here
    // on destruction.
    SettingsStore store_;
    QTemporaryDir dir_;
};

TEST_F(Rs232PortTest, EmptyStoreGivesTheDefaultsAndAllSixAreWrittenOnExit) {
    {
        // The inner scope ends the port's life, and that is what triggers the storing checked
        // below.
        Rs232Port port(store_);
        EXPECT_EQ(port.ComPortNumber, 1);
        EXPECT_EQ(port.BaudRate, 9600);
        EXPECT_EQ(port.bParityCheck, 0);
        EXPECT_EQ(port.ParityType, 0);
        EXPECT_EQ(port.NumStopBits, 2);
        EXPECT_EQ(port.EnbMsg, 1);
        // Port numbers count from 1 and ttyS names from 0, so port 1 is ttyS0.
        EXPECT_EQ(port.DevicePath(), "/dev/ttyS0");
        EXPECT_FALSE(port.IsOpen());
        // Nothing is stored before the exit.
        EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kBaudRate), -1);
    }
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kComPortNumber), 1);
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kBaudRate), 9600);
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kParityCheck), 0);
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kParityType), 0);
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kNumStopBits), 2);
    EXPECT_EQ(store_.ReadInt(rs::kSection, rs::kEnbMsg), 1);
    // The device name is an addition and is not invented.
    EXPECT_FALSE(store_.ReadString(rs::kSection, rs::kDeviceName).has_value());
}

TEST_F(Rs232PortTest, EachStoredSettingIsUsedAndEachMissingOneTakesItsDefault) {
    struct Stored {
        const char* name;
        int value;
    };
    struct Case {
        std::vector<Stored> stored;
        int com, baud, check, parity, stop, msg;
    };
    // Values are taken as stored, without a range check: stop bits 7 and parity type 5 come back
    // unchanged. What the line makes of them is decided at the opening.
    const Case cases[] = {
        {{{rs::kBaudRate, 19200}}, 1, 19200, 0, 0, 2, 1},
        {{{rs::kNumStopBits, 7}, {rs::kParityType, 5}}, 1, 9600, 0, 5, 7, 1},
        {{{rs::kComPortNumber, 4}, {rs::kParityCheck, 1}, {rs::kEnbMsg, 0}}, 4, 9600, 1, 0, 2, 0},
        // -1 is "missing" and takes the default.
        {{{rs::kComPortNumber, -1}, {rs::kNumStopBits, -1}, {rs::kBaudRate, 57600}},
         1,
         57600,
         0,
         0,
         2,
         1},
        {{{rs::kComPortNumber, 32},
          {rs::kBaudRate, 2400},
          {rs::kParityCheck, 1},
          {rs::kParityType, 2},
          {rs::kNumStopBits, 0},
          {rs::kEnbMsg, 0}},
         32,
         2400,
         1,
         2,
         0,
         0},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // A store file per case keeps the values written by one port on exit from becoming the
        // stored settings of the next case.
        SettingsStore store(dir_.filePath(QStringLiteral("case%1.conf").arg(index++)));
        // Must come before the port is constructed, as that is when the settings are read.
        for (const Stored& s : c.stored)
            store.WriteInt(rs::kSection, s.name, s.value);
        {
            Rs232Port port(store);
            EXPECT_EQ(port.ComPortNumber, c.com);
            EXPECT_EQ(port.BaudRate, c.baud);
            EXPECT_EQ(port.bParityCheck, c.check);
            EXPECT_EQ(port.ParityType, c.parity);
            EXPECT_EQ(port.NumStopBits, c.stop);
            EXPECT_EQ(port.EnbMsg, c.msg);
        }
        // The value in use is what gets stored, so a -1 from before has been replaced by the
        // default: 1 for the port number, 2 for the stop bits.
        EXPECT_EQ(store.ReadInt(rs::kSection, rs::kComPortNumber), c.com);
        EXPECT_EQ(store.ReadInt(rs::kSection, rs::kNumStopBits), c.stop);
    }
}

// Covers text that is no number, a binary value, and digits too large for a 32-bit int. A bad
// value affects its own setting alone and does not stop the port from being constructed.
TEST_F(Rs232PortTest, WrongTypedSettingsTakeTheirDefaults) {
    store_.WriteString(rs::kSection, rs::kBaudRate, QStringLiteral("fast"));
    store_.WriteBinary(rs::kSection, rs::kParityType, QByteArray("\x01", 1));
    store_.WriteString(rs::kSection, rs::kComPortNumber, QStringLiteral("99999999999"));
    Rs232Port port(store_);
    EXPECT_EQ(port.BaudRate, 9600);
    EXPECT_EQ(port.ParityType, 0);
    EXPECT_EQ(port.ComPortNumber, 1);
}

TEST_F(Rs232PortTest, SettingsChangedWhileRunningAreStoredOnExit) {
    {
        Rs232Port port(store_);
        port.ComPortNumber = 3;
        port.BaudRate = 38400;
        port.bParityCheck = 1;
        port.ParityType = 1;
        port.NumStopBits = 0;
        port.EnbMsg = 0;
        port.DeviceName = QStringLiteral("/dev/ttyUSB0");
        // Set so that the second port can show it was not stored: had it been, DevicePath would
        // give this path instead of the device name.
        port.DeviceOverride = QStringLiteral("/dev/pts/77");
    }
    Rs232Port again(store_);
    EXPECT_EQ(again.ComPortNumber, 3);
    EXPECT_EQ(again.BaudRate, 38400);
    EXPECT_EQ(again.bParityCheck, 1);
    EXPECT_EQ(again.ParityType, 1);
    EXPECT_EQ(again.NumStopBits, 0);
    EXPECT_EQ(again.EnbMsg, 0);
    EXPECT_EQ(again.DeviceName, "/dev/ttyUSB0");
    // The command-line override is for one run only.
    EXPECT_TRUE(again.DeviceOverride.isEmpty());
    EXPECT_EQ(again.DevicePath(), "/dev/ttyUSB0");
}

TEST_F(Rs232PortTest, AStoredDeviceNameThatWasClearedIsStoredEmpty) {
    store_.WriteString(rs::kSection, rs::kDeviceName, QStringLiteral("/dev/ttyUSB1"));
    {
        Rs232Port port(store_);
        EXPECT_EQ(port.DeviceName, "/dev/ttyUSB1");
        port.DeviceName.clear();
    }
    // An empty string is stored, which differs from the absent entry expected when no name was
    // ever set. Without this write the old ttyUSB1 would come back at the next start.
    EXPECT_EQ(store_.ReadString(rs::kSection, rs::kDeviceName), std::optional<QString>(""));
}

TEST_F(Rs232PortTest, DevicePath) {
    struct Case {
        const char* override_;
        const char* name;
        int com;
        const char* path;
    };
    // The override wins over the name, and the name over the port number. The number less one goes
    // into the path unchecked, so 0 gives ttyS-1. INT_MIN less one is -2147483649, which does not
    // fit an int, so the subtraction must be done in a wider type.
    const Case cases[] = {
        {"", "", 1, "/dev/ttyS0"},
        {"", "", 4, "/dev/ttyS3"},
        {"", "", 32, "/dev/ttyS31"},
        {"", "", 0, "/dev/ttyS-1"},
        {"", "", INT_MIN, "/dev/ttyS-2147483649"},
        {"", "/dev/ttyUSB0", 4, "/dev/ttyUSB0"},
        {"/dev/pts/3", "/dev/ttyUSB0", 4, "/dev/pts/3"},
        {"/dev/pts/3", "", 4, "/dev/pts/3"},
    };
    // Nothing is opened here; one port serves all rows because the path follows the current field
    // values.
    Rs232Port port(store_);
    for (const Case& c : cases) {
        port.DeviceOverride = QString::fromLatin1(c.override_);
        port.DeviceName = QString::fromLatin1(c.name);
        port.ComPortNumber = c.com;
        EXPECT_EQ(port.DevicePath(), QString::fromLatin1(c.path));
    }
}

TEST_F(Rs232PortTest, OpensAPtyWithTheLineSettings) {
    struct Case {
        int baud, check, parity, stop;
        int reportedStop;
        bool cstopb, inpck;
    };
    // A stop setting of 0 gives one stop bit and 2 gives two; the unknown 7 is treated and
    // reported as 2. The parity check turns on INPCK whatever the parity type is, and types 1, 2
    // and 5 all end up as Parity=0 on a pseudo-terminal.
    const Case cases[] = {
        {9600, 0, 0, 2, 2, true, false},
        {19200, 1, 1, 0, 0, false, true},
        {115200, 0, 2, 2, 2, true, false},
        {2400, 0, 5, 7, 2, true, false},
        // Rates without a standard constant.
        {12345, 0, 0, 2, 2, true, false},
        {100000, 1, 1, 0, 0, false, true},
        {2401, 0, 0, 2, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        // A fresh device for each row, so that flags left by the row before cannot satisfy the
        // checks.
        Pty pty;
        ASSERT_TRUE(pty.Ok());
        auto port = PortOn(pty.Path());
        port->BaudRate = c.baud;
        port->bParityCheck = c.check;
        port->ParityType = c.parity;
        port->NumStopBits = c.stop;
        ASSERT_TRUE(port->Open()) << port->DiagnosticText().toStdString();
        EXPECT_TRUE(port->IsOpen());

        const QString diag = port->DiagnosticText();
        EXPECT_TRUE(diag.startsWith("Success opening port hCom=")) << diag.toStdString();
        EXPECT_TRUE(diag.contains("\nGetComState=Success\nFirst DCB: BaudRate="));
        // A pseudo-terminal has no parity, so none is asked of it.
        EXPECT_TRUE(diag.contains(
            QStringLiteral("\nSetComState=Success\nSecond DCB: BaudRate=%1 ByteSize=8 Parity=0 "
                           "StopBits=%2")
                .arg(c.baud)
                .arg(c.reportedStop)))
            << diag.toStdString();
        EXPECT_TRUE(diag.endsWith("\nSuccess Init RS232")) << diag.toStdString();

        // Asks the device itself, since the diagnostic text checked above is the port's own
        // account.
        EXPECT_EQ(SlaveSpeed(pty), c.baud);
        const termios t = pty.SlaveSettings();
        EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.cstopb);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), 0u);
        EXPECT_EQ((t.c_iflag & INPCK) != 0, c.inpck);
        EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
        // With software flow control on, the bytes 11 and 13 would be swallowed as start and stop
        // signals instead of arriving as data.
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
        // Line editing would hold input back until a line end, echo would send received bytes back
        // to the unit, and ISIG would turn bytes such as 03 into signals.
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    }
}

TEST_F(Rs232PortTest, SettingsTheLineCannotTakeFailAtTheLineSettingsStep) {
    struct Case {
        int baud, stop;
        const char* problem;
    };
    // Stop setting 1 means one and a half stop bits, which is refused, as are a zero and a
    // negative rate. The device itself opens, so the failure belongs to the later step of applying
    // the settings.
    const Case cases[] = {{9600, 1, "полтора стоповых бита здесь не поддерживаются"},
                          {0, 2, "нет скорости линии 0"},
                          {-9600, 2, "нет скорости линии -9600"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baud << " " << c.stop);
        Pty pty;
        ASSERT_TRUE(pty.Ok());
        auto port = PortOn(pty.Path());
        port->BaudRate = c.baud;
        port->NumStopBits = c.stop;
        EXPECT_FALSE(port->Open());
        EXPECT_FALSE(port->IsOpen());
        const QString diag = port->DiagnosticText();
        EXPECT_TRUE(diag.contains("\nGetComState=Success\nFirst DCB: ")) << diag.toStdString();
        // The error number is printed in hexadecimal, as in the ENOTTY check further down, so 16
        // is 22, which Linux names EINVAL.
        EXPECT_TRUE(diag.contains("\nSetComState-bad. LastError=16")) << diag.toStdString();
        EXPECT_FALSE(diag.contains("SetComState=Success"));
        EXPECT_TRUE(diag.endsWith("\nError Init Com Port " + pty.Path())) << diag.toStdString();
        EXPECT_TRUE(diag.contains(QString::fromUtf8(c.problem))) << diag.toStdString();
        EXPECT_TRUE(port->FailureReason().contains(QString::fromUtf8(c.problem)))
            << port->FailureReason().toStdString();
        EXPECT_TRUE(port->FailureReason().startsWith(
            pty.Path() + QStringLiteral(": драйвер не принял сохранённые настройки линии")))
            << port->FailureReason().toStdString();

        // Every exchange fails until the setting changes.
        const Bytes request = FromHex("FA 07 00");
        EXPECT_FALSE(port->Write(request.size(), request.data()));
        // Nothing may reach the line with settings other than those asked for.
        EXPECT_TRUE(pty.Pending().empty());
        // The device was released: another port can have it.
        auto other = PortOn(pty.Path());
        EXPECT_TRUE(other->Open()) << other->DiagnosticText().toStdString();
        // The device is held exclusively, so it has to be given back before the first port tries
        // again.
        other->Close();

        // No Close is needed after the change: the failed port is not open, so the next Write
        // makes a new opening and that uses the current fields. The values stored at the end of
        // this round also give `other` good settings in the next one.
        port->BaudRate = 9600;
        port->NumStopBits = 2;
        EXPECT_TRUE(port->Write(request.size(), request.data()));
        EXPECT_EQ(pty.Receive(request.size()), request);
        // A successful opening clears the reason left by the failed ones.
        EXPECT_TRUE(port->FailureReason().isEmpty());
    }
}

TEST_F(Rs232PortTest, WriteOpensLazilyAndSendsTheBytesUnchanged) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    auto port = PortOn(pty.Path());
    EXPECT_FALSE(port->IsOpen());
    // Holds bytes that a terminal in its usual mode would act on or change: 03 and 1A as signal
    // keys, 0A as a line end, 11 and 13 as flow control.
    const Bytes frame = FromHex("FB 03 0A 0D 11 13 00 FF 03 1A 7F 80 FE");
    ASSERT_TRUE(port->Write(frame.size(), frame.data()));
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(pty.Receive(frame.size()), frame);
    // Extra bytes would be left here. If 0A were sent out as 0D 0A, the 13 bytes would become 14.
    EXPECT_TRUE(pty.Pending().empty());
}

TEST_F(Rs232PortTest, ReadGivesExactlyTheRequestedBytes) {
    // Run with the parity check off and on, because input checking is where a terminal may alter
    // incoming bytes.
    for (int check : {0, 1}) {
        SCOPED_TRACE(check);
        Pty pty;
        ASSERT_TRUE(pty.Ok());
        auto port = PortOn(pty.Path());
        port->bParityCheck = check;
        ASSERT_TRUE(port->Open());

        Bytes all;
        for (int i = 0; i < 256; ++i)
            all.push_back(static_cast<std::uint8_t>(i));
        pty.Send(all);
        // Termios doubles a data byte FF when parity marking is on, so adjacent FFs show whether
        // bytes get lost or added. Two real FFs must come out as two.
        pty.Send(FromHex("FF FF AB CD EF 01"));

        // Two guard bytes follow the requested 256. The next bytes waiting on the line are FF FF,
        // so a read that goes too far would replace the 55s.
        Bytes got(256 + 2, 0x55);
        ASSERT_TRUE(port->Read(256, got.data()));
        EXPECT_EQ(Bytes(got.begin(), got.begin() + 256), all);
        // Nothing beyond the count is written.
        EXPECT_EQ(got[256], 0x55);
        EXPECT_EQ(got[257], 0x55);

        // The rest stays for the next reads.
        const struct {
            std::size_t count;
            const char* bytes;
        } reads[] = {{1, "FF"}, {2, "FF AB"}, {1, "CD"}, {2, "EF 01"}};
        // The requests add up to the six remaining bytes, 1 + 2 + 1 + 2, and the first boundary
        // falls between the two FFs.
        for (const auto& r : reads) {
            Bytes part(r.count);
            ASSERT_TRUE(port->Read(part.size(), part.data()));
            EXPECT_EQ(part, FromHex(r.bytes));
        }
    }
}

// Bytes left on the line from before the opening (a reply that a killed
// program never read) are dropped: the first read gets the new reply.
TEST_F(Rs232PortTest, AnOpeningDropsWhatTheLineHeldFromBefore) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    // Raw, as a port left it, so that the bytes count as there at once.
    termios raw = pty.SlaveSettings();
    cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(pty.SlaveFd(), TCSANOW, &raw), 0);
    const Bytes stale = FromHex("FB 03 0A 0D 11");
    pty.Send(stale);
    // The old bytes must have arrived before the opening. Any that came later would count as new
    // input and spoil the reply.
    ASSERT_TRUE(WaitFor([&] { return PendingOn(pty) == static_cast<int>(stale.size()); }));
    auto port = PortOn(pty.Path());
    ASSERT_TRUE(port->Open());
    // Sent after the opening, so it must survive; the test would also fail if the dropping
    // happened at the first read instead.
    const Bytes reply = FromHex("FC 02 AB CD");
    pty.Send(reply);
    Bytes got(reply.size());
    ASSERT_TRUE(port->Read(got.size(), got.data()));
    EXPECT_EQ(got, reply);
}

TEST_F(Rs232PortTest, ASilentLineFailsAfterTheTotalTimeoutAndStaysOpen) {
    // Before the first byte only the total limit applies: 20 bytes wait
    // 1500 ms, not the 500 ms allowed between two bytes.
    for (std::size_t n : {std::size_t{1}, std::size_t{20}}) {
        SCOPED_TRACE(n);
        Pty pty;
        ASSERT_TRUE(pty.Ok());
        auto port = PortOn(pty.Path());
        ASSERT_TRUE(port->Open());
        std::vector<std::uint8_t> buffer(n);
        const auto start = Clock::now();
        EXPECT_FALSE(port->Read(n, buffer.data()));
        const long long elapsed = MsSince(start);
        // 550 ms for one byte and 1500 ms for twenty.
        const long long expected = 500 + 50 * static_cast<long long>(n);
        // Never sooner; later only by what a busy machine adds.
        EXPECT_GE(elapsed, expected);
        EXPECT_LE(elapsed, expected + 500);
        // Silence is an ordinary failure of one exchange and does not cost the open device.
        EXPECT_TRUE(port->IsOpen());
    }
}

TEST_F(Rs232PortTest, AGapBetweenBytesFailsBeforeTheTotalTimeout) {
    // Asking for 60 bytes puts the total limit at 500 + 50 * 60 = 3500 ms, far enough from the 500
    // ms gap to tell which of the two ended the read. The rows stop after one byte, after several,
    // and after a pair of FFs.
    const struct {
        std::size_t requested;
        const char* sent;
    } cases[] = {{60, "F0"}, {60, "F0 07 01"}, {60, "FF FF 01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        Pty pty;
        ASSERT_TRUE(pty.Ok());
        auto port = PortOn(pty.Path());
        ASSERT_TRUE(port->Open());
        pty.Send(FromHex(c.sent));
        std::vector<std::uint8_t> buffer(c.requested);
        const auto start = Clock::now();
        EXPECT_FALSE(port->Read(c.requested, buffer.data()));
        const long long elapsed = MsSince(start);
        // 500 ms after the last byte, well before the 3500 ms of 500 + 50 * n.
        EXPECT_GE(elapsed, 500);
        // Leaves a second for a busy machine and is still 2 s short of the total limit.
        EXPECT_LE(elapsed, 1500);
        EXPECT_TRUE(port->IsOpen());

        // The next read starts afresh.
        pty.Send(FromHex("0F"));
        std::uint8_t one = 0;
        EXPECT_TRUE(port->Read(1, &one));
        // Getting 0F also shows that the bytes of the failed read are gone and are not handed out
        // again.
        EXPECT_EQ(one, 0x0F);
    }
}

TEST_F(Rs232PortTest, AReadTimeoutKeepsTheDeviceWhileCloseMakesTheNextExchangeReopen) {
    // Two devices behind one link make a reopening visible: bytes arrive at the first while the
    // old descriptor is in use and at the second after a new opening.
    Pty first;
    Pty second;
    ASSERT_TRUE(first.Ok() && second.Ok());
    PointLinkAt(first.Path());
    auto port = PortOn(LinkPath());
    ASSERT_TRUE(port->Open());

    std::uint8_t byte = 0;
    EXPECT_FALSE(port->Read(1, &byte));
    EXPECT_TRUE(port->IsOpen());

    // Were the device reopened, the bytes would go where the link now points.
    PointLinkAt(second.Path());
    const Bytes request = FromHex("FA 08 00 FD");
    ASSERT_TRUE(port->Write(request.size(), request.data()));
    // The link already points at the second device, so arrival here proves that the timeout did
    // not lead to a reopening.
    EXPECT_EQ(first.Receive(request.size()), request);
    EXPECT_TRUE(second.Pending().empty());

    // "Close ComPort" and then any exchange: the port opens again by itself.
    port->Close();
    EXPECT_FALSE(port->IsOpen());
    ASSERT_TRUE(port->Write(request.size(), request.data()));
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(second.Receive(request.size()), request);
    EXPECT_TRUE(first.Pending().empty());

    // A read reopens it too; what came while it was closed is dropped then.
    port->Close();
    second.Send(FromHex("AA"));
    // The byte has to be on the line before the read reopens the port; arriving later, it would be
    // a valid answer and the read would succeed.
    ASSERT_TRUE(WaitFor([&] { return PendingOn(second) == 1; }));
    // The read opens the device, drops the AA and then times out on the silent line. The port
    // stays open and can take the next reply.
    EXPECT_FALSE(port->Read(1, &byte));
    EXPECT_TRUE(port->IsOpen());
    second.Send(FromHex("F0 0F"));
    Bytes reply(2);
    EXPECT_TRUE(port->Read(reply.size(), reply.data()));
    EXPECT_EQ(reply, FromHex("F0 0F"));
}

TEST_F(Rs232PortTest, ClearingTheOpenFlagReopensWithTheNewSettings) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    auto port = PortOn(pty.Path());
    ASSERT_TRUE(port->Open());
    // Pins down the old settings first, so the later checks show a real change.
    EXPECT_EQ(SlaveSpeed(pty), 9600);
    EXPECT_NE(pty.SlaveSettings().c_cflag & CSTOPB, 0u);

    port->BaudRate = 57600;
    port->NumStopBits = 0;
    port->bParityCheck = 1;
    // Changing the fields alone does not touch an open line. Clearing the flag makes the next
    // exchange run the opening again, with the new values.
    port->ClearOpenFlag();
    EXPECT_FALSE(port->IsOpen());
    // The old descriptor is still held, so the device stays taken.
    EXPECT_FALSE(PortOn(pty.Path())->Open());

    const Bytes request = FromHex("FA 0A 00 FB");
    // The port's own descriptor from before must not block this reopening, although it does block
    // other ports.
    ASSERT_TRUE(port->Write(request.size(), request.data()));
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(pty.Receive(request.size()), request);
    EXPECT_EQ(SlaveSpeed(pty), 57600);
    EXPECT_EQ(pty.SlaveSettings().c_cflag & CSTOPB, 0u);
    EXPECT_NE(pty.SlaveSettings().c_iflag & INPCK, 0u);
    EXPECT_TRUE(port->DiagnosticText().contains("Second DCB: BaudRate=57600 ByteSize=8"));
}

TEST_F(Rs232PortTest, OnlyACharacterDeviceIsOpened) {
    const QString regular = dir_.filePath("plain-file");
    WriteFileBytes(regular, QByteArray());
    const QString fifo = dir_.filePath("fifo");
    // A named pipe passes a test for existence and may open without error, so it has to be
    // recognised by its file type.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString directory = dir_.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(directory));
    const QString missing = dir_.filePath("no-such-device");
    const QString dangling = dir_.filePath("dangling");
    std::filesystem::create_symlink(missing.toStdString(), dangling.toStdString());

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {regular, ": not a character device"},
        {fifo, ": not a character device"},
        {directory, "(errno 21)"},
        {missing, "(errno 2)"},
        {dangling, "(errno 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto port = PortOn(c.path);
        // The time covers one Open and two exchanges, each of which tries the opening anew. The
        // limit below shows that none of them blocks, as opening one end of a pipe can, or waits
        // out a read timeout.
        const auto start = Clock::now();
        EXPECT_FALSE(port->Open());
        EXPECT_FALSE(port->IsOpen());
        const QString diag = port->DiagnosticText();
        EXPECT_TRUE(
            diag.startsWith("RS232:Error:Error opening Com Port File hCom=ffffffff\n" + c.path))
            << diag.toStdString();
        EXPECT_TRUE(diag.contains(QString::fromLatin1(c.reason))) << diag.toStdString();
        EXPECT_TRUE(diag.endsWith("\nError Init Com Port " + c.path)) << diag.toStdString();

        const Bytes request = FromHex("FA 07 00");
        EXPECT_FALSE(port->Write(request.size(), request.data()));
        std::uint8_t byte = 0;
        EXPECT_FALSE(port->Read(1, &byte));
        EXPECT_LT(MsSince(start), 1000);
    }
    // The file is still empty, so the request from the failed Write did not end up in it.
    EXPECT_EQ(QFileInfo(regular).size(), 0);
}

TEST_F(Rs232PortTest, ACharacterDeviceThatIsNoTerminalFailsAtReadingItsSettings) {
    // /dev/null passes the character device check, so the failure comes one step later, when the
    // terminal settings are read. ENOTTY is 25 and appears as 19, since the text gives the number
    // in hexadecimal.
    auto port = PortOn(QStringLiteral("/dev/null"));
    EXPECT_FALSE(port->Open());
    const QString diag = port->DiagnosticText();
    EXPECT_TRUE(diag.startsWith("Success opening port hCom=")) << diag.toStdString();
    EXPECT_TRUE(diag.contains(QStringLiteral("\nGetComState-bad. LastError=%1").arg(ENOTTY, 0, 16)))
        << diag.toStdString();
    EXPECT_TRUE(diag.endsWith("\nError Init Com Port /dev/null"));
}

TEST_F(Rs232PortTest, DeniedAccessNamesTheDialoutGroup) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    // Removes all access rights from the device, so an ordinary user is refused even as its owner.
    ASSERT_EQ(chmod(QFile::encodeName(pty.Path()).constData(), 0), 0);
    auto port = PortOn(pty.Path());
    if (geteuid() != 0) {
        EXPECT_FALSE(port->Open());
        EXPECT_TRUE(port->DiagnosticText().contains("dialout"))
            << port->DiagnosticText().toStdString();
        return;
    }
    // File modes do not hold root back: try the opening as an unprivileged user
    // in a child process, which leaves without running any destructor.
    constexpr uid_t kNobody = 65534;
    // A separate exit code lets the parent tell "could not change user" from a failed check, and
    // skip the test instead of failing it.
    constexpr int kNoUser = 100;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order matters: the groups and the group id can be changed only while the process
        // still has root's rights, so setuid comes last.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(kNoUser);
        const bool opened = port->Open();
        // The operator's words name the group that owns the device.
        const bool named = port->FailureReason().contains(u": нет доступа: ") &&
                           port->FailureReason().contains("usermod -aG");
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels as the exit code: 0 when the opening was refused and both texts were
        // right, 1 otherwise.
        _exit(!opened && port->DiagnosticText().contains("dialout") && named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to look at, so this is checked before
    // WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoUser)
        GTEST_SKIP() << "no unprivileged user to try the opening as";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the opening did not name the dialout group";
}

TEST_F(Rs232PortTest, TheDeviceIsHeldExclusively) {
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    auto first = PortOn(pty.Path());
    ASSERT_TRUE(first->Open());

    auto second = PortOn(pty.Path());
    EXPECT_FALSE(second->Open());
    EXPECT_TRUE(second->DiagnosticText().startsWith(
        "RS232:Error:Error opening Com Port File hCom=ffffffff\n"));
    EXPECT_TRUE(second->DiagnosticText().contains("in use"))
        << second->DiagnosticText().toStdString();
    const Bytes request = FromHex("FA 07 00");
    EXPECT_FALSE(second->Write(request.size(), request.data()));

    // A port that becomes free is picked up by the next exchange.
    first->Close();
    // The second port needs no call to recover, as its Write tries the opening again.
    EXPECT_TRUE(second->Write(request.size(), request.data()))
        << second->DiagnosticText().toStdString();
    EXPECT_EQ(pty.Receive(request.size()), request);
    // The roles are now reversed: the second port holds the device and the first is refused.
    EXPECT_FALSE(first->Open());
}

// Each way an opening fails is told apart in the operator's words.
TEST_F(Rs232PortTest, TheReasonForAFailedOpeningIsToldApart) {
    Pty held;
    ASSERT_TRUE(held.Ok());
    // Stays open through the whole loop, so the last row finds its device taken.
    auto holder = PortOn(held.Path());
    ASSERT_TRUE(holder->Open());
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    WriteFileBytes(plain, "not a device");
    struct Case {
        QString device;
        QString reason;
    };
    // The text file and /dev/null get the same words although they fail at different steps, the
    // first at the file type and the second at reading the line settings.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("ttyUSB9")),
         dir.filePath(QStringLiteral("ttyUSB9")) + QStringLiteral(": нет такого устройства")},
        {plain, plain + QStringLiteral(": не последовательный порт")},
        {QStringLiteral("/dev/null"), QStringLiteral("/dev/null: не последовательный порт")},
        {held.Path(), held.Path() + QStringLiteral(": устройство занято другой программой")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.toStdString());
        auto port = PortOn(c.device);
        EXPECT_FALSE(port->Open());
        // Compared as a whole, so the text must contain the path and the reason and nothing more.
        EXPECT_EQ(port->FailureReason(), c.reason);
    }
}

TEST_F(Rs232PortTest, AfterAHangUpExchangesFailUntilTheDeviceIsBack) {
    enum class FirstAfterHangUp { kRead, kWrite };
    // The loss may be noticed first by a read or by a write. Both must leave the port in the same
    // state, so the rest of the test is shared.
    for (FirstAfterHangUp op : {FirstAfterHangUp::kRead, FirstAfterHangUp::kWrite}) {
        SCOPED_TRACE(op == FirstAfterHangUp::kRead ? "read" : "write");
        auto before = std::make_unique<Pty>();
        ASSERT_TRUE(before->Ok());
        PointLinkAt(before->Path());
        auto port = PortOn(LinkPath());
        const Bytes request = FromHex("FA 07 00 FE");
        ASSERT_TRUE(port->Write(request.size(), request.data()));
        EXPECT_EQ(before->Receive(request.size()), request);

        // Closing the other end hangs up the slave, as when an adapter is unplugged.
        before->Close();
        const auto start = Clock::now();
        Bytes reply(20);
        if (op == FirstAfterHangUp::kRead) {
            EXPECT_FALSE(port->Read(reply.size(), reply.data()));
            // At once, not after the 1500 ms a silent line would take.
            EXPECT_LT(MsSince(start), 1000);
        } else {
            EXPECT_FALSE(port->Write(request.size(), request.data()));
        }
        // Unlike a timeout, a hang-up ends the open state, so the next exchange looks the device
        // up by name again.
        EXPECT_FALSE(port->IsOpen());

        // The device is gone: each exchange tries to reopen it and fails.
        EXPECT_FALSE(port->Write(request.size(), request.data()));
        EXPECT_FALSE(port->Read(1, reply.data()));
        EXPECT_TRUE(port->DiagnosticText().contains("Error opening Com Port File"));
        // The limit is for the three failed exchanges together. Trying to open a missing device
        // takes hardly any time, and no read timeout may be added to it.
        EXPECT_LT(MsSince(start), 1500);

        // The device is back under the same name.
        Pty after;
        ASSERT_TRUE(after.Ok());
        // A new pseudo-terminal may get another path, so the link plays the part of the stable
        // name that the port was given.
        PointLinkAt(after.Path());
        ASSERT_TRUE(port->Write(request.size(), request.data()))
            << port->DiagnosticText().toStdString();
        EXPECT_TRUE(port->IsOpen());
        EXPECT_EQ(after.Receive(request.size()), request);
        after.Send(FromHex("F0 0F"));
        // Traffic in the other direction works too, so the port has recovered fully without a
        // Close or Open from the caller.
        ASSERT_TRUE(port->Read(2, reply.data()));
        EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 2), FromHex("F0 0F"));
    }
}

}  // namespace

/*
 * Runs the simulator program as a child process and checks what a user of its command line sees:
 * output lines, exit codes, the symbolic link and the served pty. Once started for serving, the
 * program prints its device path as its first line, and tests read that line before they send
 * commands or open the link. After that each command gives one line of output, so an answer left
 * unread would shift all later ones.
 */
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace std::chrono_literals;

QString SimPath() {
    return qEnvironmentVariable("KORVEL_SIM");
}

// korvel-unit-sim as a separate process, spoken to through a link in a
// temporary folder and its standard input.
class UnitExecutable : public testing::Test {
protected:
    // A skip here also keeps the test body from running, so a build without the simulator does not
    // fail.
    void SetUp() override {
        if (SimPath().isEmpty())
            GTEST_SKIP() << "KORVEL_SIM is not set";
    }
    // Some tests finish, or break off at a failed ASSERT, with the child still running. It is
    // ended here, before the temporary folder is removed.
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    bool Start(QStringList extra) {
        process.setProgram(SimPath());
        process.setArguments(QStringList{"--pty", "--link", linkPath, "--quiet"} + extra);
        process.start();
        // Tells only that the process was launched. It may still refuse its arguments or its link
        // and exit.
        return process.waitForStarted(5000);
    }
    // The next line of standard output, waiting up to five seconds for it.
    QString Line() {
        // Also stops waiting when the process has ended, so a crash does not cost the full time.
        // With nothing to read the result is an empty string.
        WaitFor([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
                5s);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    QString Command(const char* command) {
        process.write(QByteArray(command) + "\n");
        return Line();
    }

    QTemporaryDir dir;
    QString linkPath = dir.filePath("unit");
    QProcess process;
    SettingsStore store;
};

TEST_F(UnitExecutable, ServesItsPtyAndEndsOnSigterm) {
    ASSERT_TRUE(Start({"--firmware", "3.14"}));
    const QString device = Line();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), device);

    {
        // The inner scope closes the port before the unit is told to end.
        Rs232Port port(store);
        port.DeviceOverride = linkPath;
        BlockLink link(port);
        std::array<std::uint8_t, 15> block0{};
        ASSERT_TRUE(link.ReadBlock(0, 15, block0.data()));
        EXPECT_EQ(block0[0], 3);
        EXPECT_EQ(block0[1], 14);

        EXPECT_EQ(Command("input 1 1"), "ok");
        EXPECT_TRUE(Command("fault bogus 1").startsWith("error"));
        std::array<std::uint8_t, 9> state{};
        ASSERT_TRUE(link.ReadBlock(7, 9, state.data()));
        EXPECT_EQ(state[4], 0x10);
    }

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(linkPath)) << "the link goes with the unit";
}

TEST_F(UnitExecutable, TakesCommandsFromTheControlFifo) {
    const QString fifo = dir.filePath("control");
    ASSERT_TRUE(Start({"--control", fifo}));
    ASSERT_TRUE(Line().startsWith("/dev/"));
    // The device line has to come first: opening a path that does not exist yet for writing would
    // create an ordinary file there. Unbuffered sends each command at once.
    QFile control(fifo);
    ASSERT_TRUE(control.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    control.write("fault silent 1\n");
    EXPECT_EQ(Line(), "ok");
    control.write("fault\n");
    EXPECT_EQ(Line(), "silent 1");
}

TEST_F(UnitExecutable, EveryCommandLineGetsOneAnswerEvenWhenOverlong) {
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(Line().startsWith("/dev/"));
    // Were the line handled in several pieces, a second error would be waiting and the next
    // Command would return it instead of "ok".
    process.write(QByteArray(5000, 'x') + "\n");
    EXPECT_TRUE(Line().startsWith("error: line longer than")) << "the overlong line";
    // The answers stay in step with the commands.
    EXPECT_EQ(Command("fault silent 2"), "ok");
    EXPECT_EQ(Command("fault"), "silent 2");
}

TEST_F(UnitExecutable, KeepsRunningWithoutStandardInput) {
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(Line().startsWith("/dev/"));
    process.closeWriteChannel();
    Rs232Port port(store);
    port.DeviceOverride = linkPath;
    BlockLink link(port);
    std::array<std::uint8_t, 9> state{};
    // Still serving after its standard input has ended.
    EXPECT_TRUE(WaitFor([&] { return link.ReadBlock(7, 9, state.data()); }, 5s));
    EXPECT_EQ(process.state(), QProcess::Running);
}

TEST_F(UnitExecutable, RefusesToReplaceAFileWithItsLink) {
    WriteFileBytes(linkPath, "precious");
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(process.waitForFinished(5000));
    // Exit code 1 stands for a failed start, while bad arguments give 2.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(FileBytes(linkPath), "precious");
}

TEST_F(UnitExecutable, HelpAndBadArguments) {
    process.start(SimPath(), {"--help"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(process.readAllStandardOutput());
    EXPECT_TRUE(help.contains("--emulate-baud"));
    EXPECT_TRUE(help.contains("hangup MS"));

    process.start(SimPath(), {"--pty", "--firmware", "one"});
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("--firmware"));
}

}  // namespace

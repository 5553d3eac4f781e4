/*
 * Tests the program's port and link code against a simulated unit behind a pty, so that frames
 * cross a real terminal device. Settings travel through a block image kept with the link:
 * PackSettings fills it and WriteAllBlocks sends it, ReadAllBlocks fetches it and UnpackReadImage
 * turns it back into a record. An EEPROM file in the temporary folder carries settings from one
 * unit to the next. A unit must be started before the first exchange; faults and hang-ups are then
 * ordered through its Control, beside the line.
 */
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/BlockSettings.h"
#include "platform/SettingsStore.h"
#include "sim/SimEepromFile.h"
#include "sim/SimMemory.h"
#include "sim/SimUnit.h"
#include "tests/support/Wait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace std::chrono_literals;

struct Modes {
    std::uint8_t tank;
    std::uint8_t res;
    std::uint8_t valve;
};

// Between them the rows use each tank and reserve mode from 0 to 3 and each valve mode from 0 to
// 5.
const Modes kModes[] = {{0, 0, 0}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {3, 0, 5}, {2, 1, 1}};

// Settings unlike the defaults in every field the blocks carry. Setpoints and
// coefficients of the modes not in use keep their defaults, since the unit
// only ever holds those of the current mode.
BlockSettings Custom(const Modes& m) {
    BlockSettings s;
    s.TankTempMax = 801;
    s.ColTempMax = 802;
    s.DephTempMax = 803;
    s.ResTempMax = 804;
    s.TankPressMax = 420;
    s.ResAdcMax = 430;
    s.LinkLossTimeout = 42;
    // The flag bytes differ from one another, so two that changed places in a block would show up
    // as a mismatch.
    s.InvertFlags = 0x5A;
    s.SignalFlags = 0xA5;
    s.AlarmFlags = 0x3C;
    s.AdcInvertFlags = 0x02;
    s.AdcSignalFlags = 0x01;
    s.AdcAlarmFlags = 0x03;
    s.ValveMode = m.valve;
    s.ValveOutInvert = 1;
    s.ValvePulse = 1;
    s.DephThermIndex = 3;
    s.ColThermIndex = 0;
    // The fractions used here are exact in binary, so they can be compared with == after a trip
    // through 4-byte floats.
    s.ValveKp = 1.5f;
    s.ValveKi = 2.5f;
    s.ValveKd = 3.5f;
    s.ValvePwmPeriod = 4321;
    s.ValvePulseLen = 77;
    s.TankMode = m.tank;
    s.TankOutInvert = 1;
    s.TankThermIndex = 2;
    s.PressAdcOffset = -12;
    s.PressAdcScale = 0.25f;
    s.DisplayWindows = 0x81;
    s.UserWindowParams = {1, 5, 9, 12};
    s.ResAdcOffset = 7;
    s.ResAdcScale = 2.0f;
    s.ResThermIndex = 1;
    s.ResMode = m.res;
    s.ResOutInvert = 1;
    s.ResKp = 4.5f;
    s.ResKi = 5.5f;
    s.ResKd = 6.5f;
    // The tank has separate coefficients for pressure and temperature, so they are set along with
    // the mode. Reserve and valve have one set each, given above, and their switches choose only a
    // setpoint.
    switch (m.tank) {
        case 1:
            s.TankPwmSet = 40;
            break;
        case 2:
            s.TankPressSet = 222;
            s.TankPressKp = 7.0f;
            s.TankPressKi = 8.0f;
            s.TankPressKd = 9.0f;
            break;
        case 3:
            s.TankTempSet = 1111;
            s.TankTempKp = 7.5f;
            s.TankTempKi = 8.5f;
            s.TankTempKd = 9.5f;
            break;
        default:
            break;
    }
    switch (m.res) {
        case 1:
            s.ResPwmSet = 33;
            break;
        case 2:
            s.ResAdcSet = -44;
            break;
        case 3:
            s.ResTempSet = 555;
            break;
        default:
            break;
    }
    switch (m.valve) {
        case 2:
            s.ValvePwmSet = 66;
            break;
        case 3:
            s.ValveDephSet = 301;
            break;
        case 4:
            s.ValveColSet = 401;
            break;
        case 5:
            s.ValveDiffSet = 51;
            break;
        default:
            break;
    }
    return s;
}

// What a fresh record holds after reading `s` back from a unit with firmware 1.2.
BlockSettings AsRead(BlockSettings s) {
    const BlockSettings fresh;
    s.FwVersionMajor = 1;
    s.FwVersionMinor = 2;
    // Reading back leaves these five at their defaults even if the unit holds other values. Tests
    // that care about them read blocks 1 and 7 directly.
    s.UnitState = fresh.UnitState;
    s.StopEnable = fresh.StopEnable;
    s.DisplayBacklight = fresh.DisplayBacklight;
    s.DisplayContrast = fresh.DisplayContrast;
    s.ResPwm3Set = fresh.ResPwm3Set;
    return s;
}

std::string Describe(const Modes& m) {
    return "tank " + std::to_string(m.tank) + ", reserve " + std::to_string(m.res) + ", valve " +
           std::to_string(m.valve);
}

// The program's port and link against a simulated unit on a pty, reached
// through a symbolic link that survives hang-ups.
class UnitOverPty : public testing::Test {
protected:
    // Nothing is opened yet, as the link path does not exist before StartUnit. The link refers to
    // the port, so it is declared after it and destroyed first.
    void SetUp() override {
        port = std::make_unique<Rs232Port>(store);
        port->DeviceOverride = linkPath;
        link = std::make_unique<BlockLink>(*port);
    }

    void StartUnit(SimOptions options = {}) {
        // Quiet mode and the EEPROM path replace whatever the caller passed. The path is taken at
        // this moment, so a test that wants another one changes eepromPath first.
        options.quiet = true;
        options.eepromFile = eepromPath;
        unit = std::make_unique<SimUnit>(options);
        ASSERT_TRUE(unit->StartPty(linkPath)) << unit->ErrorText().toStdString();
    }

    BlockSettings ReadSettings() {
        BlockSettings got;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
        // read the comparison in the test still runs.
        EXPECT_TRUE(block_image::ReadAllBlocks(*link));
        block_image::UnpackReadImage(*link, &got);
        return got;
    }

    QTemporaryDir dir;
    QString linkPath = dir.filePath("unit");
    QString eepromPath = dir.filePath("unit.eeprom");
    SettingsStore store;
    std::unique_ptr<Rs232Port> port;
    std::unique_ptr<BlockLink> link;
    std::unique_ptr<SimUnit> unit;
};

TEST_F(UnitOverPty, ReadAllAndUnpackGivesTheUnitsSettings) {
    for (const Modes& m : kModes) {
        SCOPED_TRACE(Describe(m));
        SimMemory memory(1, 2);
        memory.SetSettings(Custom(m));
        // The settings reach the unit through its EEPROM file and not over the line, so a failure
        // here points at reading and unpacking, not at writing.
        ASSERT_TRUE(SimEepromFile::Save(eepromPath, memory.EepromImage(), nullptr));
        StartUnit();
        EXPECT_EQ(ReadSettings(), AsRead(Custom(m)));
        unit.reset();
        // The next unit gets a new pty. Closing makes the port open the link path again instead of
        // holding on to the old device.
        port->Close();
    }
}

TEST_F(UnitOverPty, PackWriteAllReadAllGivesTheSameSettings) {
    // One unit serves all the rows, so each write has to replace what the row before it left
    // behind.
    StartUnit();
    for (const Modes& m : kModes) {
        SCOPED_TRACE(Describe(m));
        block_image::PackSettings(*link, Custom(m));
        ASSERT_TRUE(block_image::WriteAllBlocks(*link));
        EXPECT_EQ(ReadSettings(), AsRead(Custom(m)));
    }
}

TEST_F(UnitOverPty, CommittedSettingsSurviveARestart) {
    StartUnit();
    const BlockSettings committed = Custom({3, 2, 5});
    block_image::PackSettings(*link, committed);
    ASSERT_TRUE(block_image::WriteAllBlocks(*link));
    // Stop on a lost link only: these settings raise an alarm, and a unit that
    // stops on it would drive its outputs to 0.
    ASSERT_TRUE(link->WriteState(0x20, 0x30));
    ASSERT_TRUE(link->SetPwmOutput(2, 45));
    ASSERT_TRUE(link->CommitEeprom());
    // Written but not committed: lost with the restart.
    block_image::PackSettings(*link, Custom({1, 1, 2}));
    ASSERT_TRUE(block_image::WriteAllBlocks(*link));

    unit.reset();
    port->Close();
    StartUnit();
    EXPECT_EQ(ReadSettings(), AsRead(committed));
    std::array<std::uint8_t, 9> state{};
    ASSERT_TRUE(link->ReadBlock(7, 9, state.data()));
    // The mask 0x31 covers the stop and both permissions. It leaves out the alarm bit 0x02, which
    // these settings raise.
    EXPECT_EQ(state[0] & 0x31, 0x20) << "stop permissions are kept";
    EXPECT_EQ(state[8], 45);
}

TEST_F(UnitOverPty, CommitFailsWhenTheEepromCannotBeWritten) {
    // The folder does not exist. The unit must start all the same, and only the commit may fail.
    eepromPath = dir.filePath("missing-dir/unit.eeprom");
    StartUnit();
    EXPECT_FALSE(link->CommitEeprom());
    std::array<std::uint8_t, 9> state{};
    EXPECT_TRUE(link->ReadBlock(7, 9, state.data())) << "the line is in step again";
}

TEST_F(UnitOverPty, SpecialCommandsTakeEffect) {
    StartUnit();
    ASSERT_TRUE(link->WriteDisplay(55, 66, 0x0F, {1, 2, 3, 4}));
    std::array<std::uint8_t, 11> display{};
    ASSERT_TRUE(link->ReadBlock(1, 11, display.data()));
    EXPECT_EQ(display[4], 0x0F);
    // The block holds these two values in the opposite order to the arguments of WriteDisplay: 66
    // comes before 55.
    EXPECT_EQ(display[5], 66);
    EXPECT_EQ(display[6], 55);
    EXPECT_EQ(display[7], 1);
    EXPECT_EQ(display[10], 4);

    ASSERT_TRUE(link->SetPwmOutput(2, 40));
    // Value, then mask: 0xF0 replaces the upper four bits with 0x10 and leaves the lower four as
    // they were.
    ASSERT_TRUE(link->WriteState(0x10, 0xF0));
    std::array<std::uint8_t, 9> state{};
    ASSERT_TRUE(link->ReadBlock(7, 9, state.data()));
    EXPECT_EQ(state[0], 0x10);
    EXPECT_EQ(state[8], 40);

    EXPECT_FALSE(link->SetPwmOutput(1, 40)) << "only the reserve channel is set from outside";
}

TEST_F(UnitOverPty, SilentUnitFailsEachReadAfterItsTimeout) {
    StartUnit();
    std::array<std::uint8_t, 15> buffer{};
    ASSERT_TRUE(link->ReadBlock(7, 9, buffer.data()));  // the port is open
    // One silence for each read in the loop. The read after it must be answered, which also shows
    // that a failed ReadBlock sends its request just once.
    ASSERT_EQ(unit->Control("fault silent 3"), "ok");
    struct Read {
        std::uint8_t code;
        std::size_t n;
    };
    for (const Read r : {Read{7, 9}, Read{8, 14}, Read{10, 10}}) {
        buffer.fill(0xAB);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(link->ReadBlock(r.code, r.n, buffer.data()));
        const qint64 elapsed = timer.elapsed();
        // The 2 stands for the first byte and the checksum. Nine data bytes give 500 + 50 * 11 =
        // 1050 ms, 14 give 1300 and 10 give 1100.
        const qint64 expected = 500 + 50 * static_cast<qint64>(r.n + 2);
        EXPECT_GE(elapsed, expected) << "block " << int(r.code);
        EXPECT_LE(elapsed, expected + 500) << "block " << int(r.code);
        EXPECT_EQ(buffer[0], 0xAB) << "the destination is left alone";
    }
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(link->ReadBlock(7, 9, buffer.data()));
    // Answered, not waited out: a timeout would take 950 ms.
    EXPECT_LT(timer.elapsed(), 900);
}

TEST_F(UnitOverPty, AfterAHangupExchangesFailUntilTheLineIsBack) {
    StartUnit();
    std::array<std::uint8_t, 9> state{};
    ASSERT_TRUE(link->ReadBlock(7, 9, state.data()));
    ASSERT_EQ(unit->Control("hangup 3000"), "ok");
    // Control only accepts the order; the line goes down some time later, so the test waits for
    // it.
    ASSERT_TRUE(WaitFor([&] { return !unit->IsLineUp(); }, 5s));
    EXPECT_FALSE(QFileInfo::exists(linkPath));

    EXPECT_FALSE(link->ReadBlock(7, 9, state.data()));
    EXPECT_FALSE(link->ReadBlock(7, 9, state.data()));
    // Without this check the two failures could have come from a line that was already back, which
    // would prove nothing about the time it was down.
    EXPECT_FALSE(unit->IsLineUp()) << "both failures came while the line was down";

    EXPECT_TRUE(WaitFor([&] { return link->ReadBlock(7, 9, state.data()); }, 10s));
    EXPECT_TRUE(unit->IsLineUp());
    // The link must point at the pty in use now, whatever its path was before the hang-up.
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), unit->SlavePath()) << "back under the same link";
}

TEST_F(UnitOverPty, HostRecoversFromEachSpoiledReply) {
    StartUnit();
    std::array<std::uint8_t, 15> buffer{};
    ASSERT_TRUE(link->ReadBlock(7, 9, buffer.data()));
    for (const char* kind : {"garbage", "checksum", "length", "cut", "gap"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(unit->Control(QStringLiteral("fault %1 1").arg(kind)), "ok");
        EXPECT_FALSE(link->ReadBlock(8, 14, buffer.data()));
        // Leftovers of the spoiled reply may cost one more exchange.
        bool recovered = false;
        for (int attempt = 0; attempt < 3 && !recovered; ++attempt) {
            recovered = link->ReadBlock(8, 14, buffer.data());
        }
        EXPECT_TRUE(recovered);
    }
}

TEST_F(UnitOverPty, PacedRepliesTakeTheirTimeOnTheWire) {
    SimOptions options;
    options.emulateBaud = true;
    options.baud = 2400;  // 5 ms a byte
    StartUnit(options);
    std::array<std::uint8_t, 14> buffer{};
    // Opens the port ahead of the timing; otherwise the time spent opening could hide a reply that
    // was not paced.
    ASSERT_TRUE(link->ReadBlock(7, 9, buffer.data()));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(link->ReadBlock(8, 14, buffer.data()));
    // 14 data bytes, the first byte and the checksum make 16, or 80 ms, less 2 ms of slack. There
    // is no upper bound, as a busy machine may add any delay.
    EXPECT_GE(timer.elapsed(), 16 * 5 - 2);
}

}  // namespace

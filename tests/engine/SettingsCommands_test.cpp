/*
 * Checks the commands that carry the unit's settings between the document's record, the unit, the
 * settings store and parameter files. Tests against a simulated unit on a pseudo-terminal compare
 * what was written with what comes back. Tests on a scripted line count and inspect the frames
 * sent, so they can also show that a refused record or a file command sends nothing. Most cases
 * fill the record from one set of non-default values, run a command, then check its result flag,
 * its message texts and the record afterwards.
 */
#include "engine/SettingsCommands.h"

#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/link/FakeLine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FrameChecksum.h"
#include "tests/support/RecordBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <functional>
#include <limits>
#include <set>

namespace {

using Messages = QStringList;

// Settings that differ from the defaults in every block the unit holds.
BlockSettings Changed() {
    BlockSettings s;
    // Version 1.2 has to match what Quiet() and AnsweringUnit() report, because a read overwrites
    // these two fields and the tests then compare whole records.
    s.FwVersionMajor = 1;
    s.FwVersionMinor = 2;
    // Limits above anything the simulated plant reaches, so that no alarm
    // changes the state byte under the test.
    s.TankTempMax = 1600;
    s.ColTempMax = 1500;
    s.DephTempMax = 1400;
    s.ResTempMax = 1300;
    s.TankPressMax = 900;
    s.ResAdcMax = 800;
    s.LinkLossTimeout = 25;
    s.InvertFlags = 0x09;
    s.SignalFlags = 0x05;
    s.AlarmFlags = 0x02;
    s.AdcInvertFlags = 0x02;
    s.AdcSignalFlags = 0x02;
    s.AdcAlarmFlags = 0x01;
    s.UnitState = 0x30;
    s.StopEnable = 0x30;
    // The mode decides which set-point survives a trip through the unit. With 3 here, ValveDephSet
    // comes back as 1234, while ValvePwmSet, ValveColSet and ValveDiffSet do not. A change of mode
    // needs a matching change in ReadBackIntoDefaults().
    s.ValveMode = 3;
    s.ValveOutInvert = 1;
    s.ValvePulse = 1;
    s.DephThermIndex = 3;
    s.ColThermIndex = 0;
    s.ValvePwmSet = 44;
    s.ValveDephSet = 1234;
    s.ValveColSet = 777;
    s.ValveDiffSet = -40;
    s.ValveKp = 2.5f;
    s.ValveKi = 0.125f;
    s.ValveKd = 4.0f;
    s.ValvePwmPeriod = 250;
    s.ValvePulseLen = 60;
    // Mode 2 brings back TankPressSet and the TankPress coefficients. The PWM and temperature
    // set-points and the TankTemp coefficients stay as the record had them.
    s.TankMode = 2;
    s.TankOutInvert = 1;
    s.TankThermIndex = 2;
    s.PressAdcOffset = 30;
    // 0.1 has no exact binary form, so the byte comparisons pass only if the float's bits arrive
    // unchanged.
    s.PressAdcScale = 0.1f;
    s.TankPressKp = 3.0f;
    s.TankPressKi = 0.75f;
    s.TankPressKd = 0.0f;
    s.TankTempKp = 7.5f;
    s.TankTempKi = 0.25f;
    s.TankTempKd = 2.0f;
    s.TankPwmSet = 55;
    s.TankPressSet = 250;
    s.TankTempSet = 1200;
    s.DisplayWindows = 0x0F;
    s.UserWindowParams = {1, 2, 3, 4};
    // A negative value that is read back from the unit, so its sign has to survive the trip in
    // both directions.
    s.ResAdcOffset = -3;
    s.ResAdcScale = 0.5f;
    s.ResThermIndex = 1;
    // Mode 1 brings back ResPwmSet, 66, but neither ResAdcSet nor ResTempSet. The Res coefficients
    // are a single set and return in full.
    s.ResMode = 1;
    s.ResOutInvert = 1;
    s.ResPwmSet = 66;
    s.ResAdcSet = 123;
    s.ResTempSet = 640;
    s.ResKp = 1.5f;
    s.ResKi = 0.5f;
    s.ResKd = 0.25f;
    return s;
}

SimOptions Quiet(int fwMajor = 1, int fwMinor = 2) {
    SimOptions options;
    options.quiet = true;
    options.fwMajor = fwMajor;
    options.fwMinor = fwMinor;
    return options;
}

// A simulated unit on a pseudo-terminal and the program's port and link to it.
struct UnitOnPty {
    explicit UnitOnPty(SettingsStore& store, const SimOptions& options = Quiet())
        : sim(options), port(store) {
        // The pseudo-terminal must be started before its device path is asked for. The outcome is
        // stored because a gtest ASSERT cannot be used in a constructor; each test asserts it
        // before going on.
        started = sim.StartPty();
        port.DeviceOverride = sim.DevicePath();
    }

    // The declaration order matters: the link refers to the port, and the simulator is built first
    // and destroyed last, so the device outlives the port that uses it.
    SimUnit sim;
    bool started = false;
    Rs232Port port;
    BlockLink link{port};
};

// What a read of all blocks gives into a default record after Changed() was
// written: the unit keeps one set-point (and for the tank one set of
// coefficients) per regulator, that of its current mode, and no stop
// permissions; the read leaves those fields as the record had them.
BlockSettings ReadBackIntoDefaults() {
    // Fields the unit does not return are taken from a default record, since the tests reset the
    // document to defaults just before reading.
    const BlockSettings before;
    BlockSettings s = Changed();
    s.StopEnable = before.StopEnable;
    s.TankPwmSet = before.TankPwmSet;
    s.TankTempSet = before.TankTempSet;
    s.TankTempKp = before.TankTempKp;
    s.TankTempKi = before.TankTempKi;
    s.TankTempKd = before.TankTempKd;
    s.ValvePwmSet = before.ValvePwmSet;
    s.ValveColSet = before.ValveColSet;
    s.ValveDiffSet = before.ValveDiffSet;
    s.ResAdcSet = before.ResAdcSet;
    s.ResTempSet = before.ResTempSet;
    return s;
}

class AgainstUnit : public testing::Test {
protected:
    // The document is constructed from the store, so the store must be declared first. gtest
    // builds a new fixture for each test, so no record carries over from one test to the next.
    SettingsStore store;
    Document doc{store};
};

TEST_F(AgainstUnit, WriteAllThenReadAllBringsTheSettingsBack) {
    UnitOnPty unit(store);
    ASSERT_TRUE(unit.started) << unit.sim.ErrorText().toStdString();
    SettingsCommands commands(doc.Unit(), unit.link, store);

    doc.Unit().Settings = Changed();
    const CommandResult written = commands.WriteAllSettings();
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(Messages{}, written.messages);

    // Clearing the record makes sure that the values compared below came from the unit and were
    // not left over from the write.
    doc.Unit().Settings = BlockSettings{};
    const CommandResult read = commands.ReadAllSettings();
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(Messages{}, read.messages);
    // Comparing the raw record bytes as hex makes floats match bit for bit and lets a failure show
    // which byte differs.
    EXPECT_EQ(RecordBytes(ReadBackIntoDefaults()).toHex(' ').toStdString(),
              RecordBytes(doc.Unit().Settings).toHex(' ').toStdString());
}

TEST_F(AgainstUnit, EepromCommitKeepsWhatTheUnitHoldsAcrossItsRestart) {
    QTemporaryDir dir;
    SimOptions options = Quiet();
    // Both simulators get this same file, which is the only thing that links the unit before the
    // restart to the one after it.
    options.eepromFile = dir.filePath("eeprom.bin");
    {
        // The inner scope ends the first simulator before the second one starts. The folder is
        // declared outside it, so the EEPROM file is still there for the restart.
        UnitOnPty unit(store, options);
        ASSERT_TRUE(unit.started);
        SettingsCommands commands(doc.Unit(), unit.link, store);
        doc.Unit().Settings = Changed();
        ASSERT_TRUE(commands.WriteAllSettings().ok);
        const CommandResult committed = commands.CommitEeprom();
        EXPECT_TRUE(committed.ok);
        EXPECT_EQ(Messages{}, committed.messages);
    }
    UnitOnPty restarted(store, options);
    ASSERT_TRUE(restarted.started);
    SettingsCommands commands(doc.Unit(), restarted.link, store);
    doc.Unit().Settings = BlockSettings{};
    ASSERT_TRUE(commands.ReadAllSettings().ok);
    EXPECT_EQ(RecordBytes(ReadBackIntoDefaults()).toHex(' ').toStdString(),
              RecordBytes(doc.Unit().Settings).toHex(' ').toStdString());
}

TEST_F(AgainstUnit, FirmwareVersionText) {
    struct Case {
        int major, minor;
        const char* text;
    };
    // Each number is padded to three places, so 1 and 2 give "  1.  2" and 12 and 255 give "
    // 12.255". The cases 1.3 and 2.2 each differ from 1.2 in one part, which shows that both parts
    // are compared.
    const Case cases[] = {
        {1, 2, "Версия прошивки:   1.  2"},
        {1, 3, "Версия прошивки:   1.  3\nЭта программа работает с версией прошивки 1.2"},
        {2, 2, "Версия прошивки:   2.  2\nЭта программа работает с версией прошивки 1.2"},
        {12, 255, "Версия прошивки:  12.255\nЭта программа работает с версией прошивки 1.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UnitOnPty unit(store, Quiet(c.major, c.minor));
        ASSERT_TRUE(unit.started);
        SettingsCommands commands(doc.Unit(), unit.link, store);
        const CommandResult result = commands.ReadFirmwareVersion();
        // Another version adds a second line to the message but is not a failure: the command
        // still succeeds and stores the numbers it read.
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(Messages{QString::fromUtf8(c.text)}, result.messages);
        EXPECT_EQ(c.major, doc.Unit().Settings.FwVersionMajor);
        EXPECT_EQ(c.minor, doc.Unit().Settings.FwVersionMinor);
    }
}

TEST_F(AgainstUnit, SilentUnitGivesBothWriteMessages) {
    UnitOnPty unit(store);
    ASSERT_TRUE(unit.started);
    // At rate 1 the simulator leaves every request unanswered, so the block write and the state
    // write both time out.
    ASSERT_EQ("ok", unit.sim.Control("fault silent rate 1").toStdString());
    SettingsCommands commands(doc.Unit(), unit.link, store);

    const CommandResult result = commands.WriteAllSettings();
    EXPECT_FALSE(result.ok);
    // Two messages show that the state write is still attempted after the blocks have failed. The
    // space at the end of the second text is part of what is compared.
    EXPECT_EQ((Messages{"Ошибка при записи данных в блок", "Ошибка при записи статуса в блок "}),
              result.messages);
}

// A scripted unit: acknowledges writes, the state and the commit, answers block
// reads with zeros (block 0 with firmware 1.2), and keeps quiet on the read
// block codes in `silent`.
FakeLine::Responder AnsweringUnit(std::set<int> silent = {}) {
    // The set is captured by value because the responder is called long after this function has
    // returned.
    return [silent](const std::vector<std::uint8_t>& frame, FakeLine& line) {
        const std::uint8_t first = frame.at(0);
        // A read request is 0x01 followed by the block code. The reply is a length byte, that many
        // data bytes and a checksum, so a block of 9 bytes gives 11 bytes in all.
        if (first == 0x01) {
            const std::uint8_t code = frame.at(1);
            if (silent.count(code))
                return;
            const std::size_t n = BlockLink::ReadBlockLength(code);
            std::vector<std::uint8_t> reply(n + 1, 0);
            reply[0] = static_cast<std::uint8_t>(n);
            if (code == 0) {
                reply[1] = 1;
                reply[2] = 2;
            }
            // The checksum covers the length byte and the data, so it is computed last. It is the
            // inverted low byte of the sum, as the fixed replies below show: 0x30 gives 0xCF.
            reply.push_back(FrameChecksum(reply));
            line.QueueReply(reply);
        } else if (first == 0x32) {
            line.QueueReply("30 CF");
        } else if (first == 0x20) {
            // The acknowledgement of the EEPROM commit.
            line.QueueReply("20 DF");
        } else if (first >= 0xF1) {
            line.QueueReply("F0 0F");
        }
    };
}

class OnFakeLine : public testing::Test {
protected:
    // Later members are built from earlier ones, so this order must stay. Until a test sets a
    // responder the line answers nothing, which is how the dead-unit tests work.
    SettingsStore store;
    Document doc{store};
    FakeLine line;
    BlockLink link{line};
    SettingsCommands commands{doc.Unit(), link, store};
};

TEST_F(OnFakeLine, RegistrySaveThenLoadSendsAllEightBlocksAndTheWholeStateByte) {
    doc.Unit().Settings = Changed();
    commands.SaveToRegistry();
    const auto stored = store.ReadBinary(keys::settings::kSection, keys::settings::kBlockCurSet);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(RecordBytes(Changed()), *stored);

    // The record is emptied so that the equality below can hold only if the load restored it from
    // the store.
    doc.Unit().Settings = BlockSettings{};
    line.SetResponder(AnsweringUnit());
    const CommandResult result = commands.LoadFromRegistry();

    EXPECT_TRUE(result.ok);
    EXPECT_EQ(Messages{}, result.messages);
    EXPECT_EQ(Changed(), doc.Unit().Settings);

    // A second link, packed directly from the same settings, supplies the bytes expected in the
    // eight block frames.
    FakeLine referenceLine;
    BlockLink reference(referenceLine);
    block_image::PackSettings(reference, Changed());
    const auto& frames = line.Writes();
    // Eight block frames and then one state frame. This has to be an ASSERT because the loop below
    // indexes the frames.
    ASSERT_EQ(9u, frames.size());
    std::size_t offset = 0;
    for (std::uint8_t code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        const std::size_t n = BlockLink::WriteBlockLength(code);
        // A frame holds the header, the block code, n data bytes and the checksum, hence n + 3.
        ASSERT_EQ(n + 3, frames[code].size());
        EXPECT_EQ(0xF1 + n, frames[code][0]);
        EXPECT_EQ(code, frames[code][1]);
        const std::vector<std::uint8_t> payload(frames[code].begin() + 2, frames[code].end() - 1);
        const std::vector<std::uint8_t> expected(reference.writeImage().begin() + offset,
                                                 reference.writeImage().begin() + offset + n);
        EXPECT_EQ(ToHex(expected), ToHex(payload));
        // The blocks lie back to back in the write image in order of their codes, so each one
        // starts where the one before it ended.
        offset += n;
    }
    // The state frame goes last. Its checksum follows the same rule: 0x32 + 0x30 + 0xFF = 0x161,
    // the low byte is 0x61, and inverted that is 0x9E.
    EXPECT_EQ("32 30 FF 9E", ToHex(frames[8]));
}

TEST_F(OnFakeLine, RegistryRecordMissingOrOfAnotherSizeSendsNothing) {
    struct Case {
        int size;  // -1: no value at all
        const char* message;
    };
    // A full record is 122 bytes, so 121 and 123 miss it by one on either side. An empty value
    // counts as a wrong size, not as a missing one.
    const Case cases[] = {{-1, "Нет в реестре"},
                          {0, "Размер данных не соответствует нужному"},
                          {121, "Размер данных не соответствует нужному"},
                          {123, "Размер данных не соответствует нужному"}};
    // The unit would acknowledge a write here, so a failure can come only from the check of the
    // stored record.
    line.SetResponder(AnsweringUnit());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QTemporaryDir dir;
        // Each case has a store in its own folder, so a value written by one case cannot be found
        // by the next.
        SettingsStore local(dir.filePath("Korvel.conf"));
        if (c.size >= 0) {
            QByteArray bytes = RecordBytes(Changed());
            // Cuts the record short, or pads it with 0x11 when the size asked for is larger.
            bytes.resize(c.size, '\x11');
            local.WriteBinary(keys::settings::kSection, keys::settings::kBlockCurSet, bytes);
        }
        doc.Unit().Settings = BlockSettings{};
        SettingsCommands onLocal(doc.Unit(), link, local);

        const CommandResult result = onLocal.LoadFromRegistry();

        EXPECT_FALSE(result.ok);
        EXPECT_EQ(Messages{QString::fromUtf8(c.message)}, result.messages);
        EXPECT_EQ(BlockSettings{}, doc.Unit().Settings);
        // The count runs on across the cases, since they share one line, and has to stay at zero
        // throughout.
        EXPECT_EQ(0u, line.WriteCalls());
    }
}

// A record of the right size with values no page could have given is kept,
// but neither the registry's nor the form's write sends a byte of it.
TEST_F(OnFakeLine, ARecordOutOfRangeIsNotWrittenAndNamesEachValue) {
    BlockSettings garbage = Changed();
    // The index counts from zero but the message counts from one, so 111 is reported as 112 and
    // the permitted 1…4 stands for 0…3 in the record.
    garbage.TankThermIndex = 111;
    garbage.ValvePwmPeriod = 0;
    garbage.TankPwmSet = 200;
    garbage.ResKp = std::numeric_limits<float>::infinity();
    doc.Unit().Settings = garbage;
    commands.SaveToRegistry();
    line.SetResponder(AnsweringUnit());
    // One message names all four values. Their order is the checker's own, not that of the
    // assignments above: the tank's PWM comes before the valve's period.
    const QString refusal = QString::fromUtf8(
        "Установки не записаны в контроллер: значения вне допустимых пределов:\n"
        "Номер термометра бака: 112 (допустимо 1…4)\n"
        "Бак: ШИМ(%): 200 (допустимо 0…100)\n"
        "Период ШИМ (тики 100 мс): 0 (допустимо 1…65534)\n"
        "Резерв: К проп: inf (не число блока)");

    const CommandResult loaded = commands.LoadFromRegistry();
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(Messages{refusal}, loaded.messages);
    EXPECT_EQ(RecordBytes(garbage), RecordBytes(doc.Unit().Settings)) << "kept, to be mended";
    EXPECT_EQ(Messages{refusal}, commands.WriteFormSettings().messages);
    EXPECT_EQ(Messages{refusal}, commands.WriteAllSettings().messages);
    EXPECT_EQ(0u, line.WriteCalls());

    // The mended values sit on the edges of their ranges, index 3 (shown as 4), period 1 and PWM
    // 100, so this also shows that the limits themselves are accepted.
    doc.Unit().Settings.TankThermIndex = 3;
    doc.Unit().Settings.ValvePwmPeriod = 1;
    doc.Unit().Settings.TankPwmSet = 100;
    doc.Unit().Settings.ResKp = 1.0f;
    EXPECT_TRUE(commands.WriteAllSettings().ok);
    // Nine frames in total belong to this one write, as the three refusals before it added none.
    EXPECT_EQ(9u, line.Writes().size());
}

TEST_F(OnFakeLine, DeadUnitMessages) {
    struct Case {
        const char* name;
        // Holds a pointer to a member function; the call below passes the commands object as its
        // argument.
        std::function<CommandResult(SettingsCommands&)> run;
        Messages messages;
    };
    const Case cases[] = {
        {"read all", &SettingsCommands::ReadAllSettings, {"Ошибка чтения из блока 1"}},
        {"firmware", &SettingsCommands::ReadFirmwareVersion, {"Ошибка при чтении данных из блока"}},
        {"write all",
         &SettingsCommands::WriteAllSettings,
         {"Ошибка при записи данных в блок", "Ошибка при записи статуса в блок "}},
        {"EEPROM", &SettingsCommands::CommitEeprom, {"Ошибка команды записи в ПЗУ блока"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Unit().Settings = Changed();
        const CommandResult result = c.run(commands);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(c.messages, result.messages);
        // Neither a failed read nor a failed write may alter the record.
        EXPECT_EQ(Changed(), doc.Unit().Settings);
    }
}

// A stored record with no unit on the line: both write messages, and the
// record is in effect anyway.
TEST_F(OnFakeLine, RegistryLoadWithoutUnitKeepsTheLoadedRecord) {
    store.WriteBinary(keys::settings::kSection, keys::settings::kBlockCurSet,
                      RecordBytes(Changed()));
    const CommandResult result = commands.LoadFromRegistry();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ((Messages{"Ошибка при записи данных в блок", "Ошибка при записи статуса в блок "}),
              result.messages);
    EXPECT_EQ(Changed(), doc.Unit().Settings);
}

// The state block failing after the parameter blocks were read: the record
// already holds the unit's values.
TEST_F(OnFakeLine, ReadAllWithoutStateBlockKeepsTheBlocksRead) {
    line.SetResponder(AnsweringUnit({7}));
    doc.Unit().Settings = Changed();
    const CommandResult result = commands.ReadAllSettings();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(Messages{"Ошибка чтения из блока 2"}, result.messages);
    // The scripted unit answers with zeros, so the 1600 from Changed() has been replaced although
    // the command as a whole failed.
    EXPECT_EQ(0, doc.Unit().Settings.TankTempMax);
    EXPECT_EQ(1, doc.Unit().Settings.FwVersionMajor);
    // Block 7 carries the state byte and went unanswered, so the earlier value stays.
    EXPECT_EQ(Changed().UnitState, doc.Unit().Settings.UnitState);
}

TEST_F(OnFakeLine, ReadAllTakesTheStateByte) {
    // Replaces the reply for block 7 alone and leaves the others to AnsweringUnit(). The reply is
    // 9 data bytes, the first being the state 0x13; 0x09 + 0x13 = 0x1C, which inverted gives the
    // checksum 0xE3.
    line.SetResponder([](const std::vector<std::uint8_t>& frame, FakeLine& fake) {
        if (frame.at(1) == 7)
            fake.QueueReply("09 13 00 00 00 00 00 00 00 00 E3");
        else
            AnsweringUnit()(frame, fake);
    });
    ASSERT_TRUE(commands.ReadAllSettings().ok);
    EXPECT_EQ(0x13, doc.Unit().Settings.UnitState);
}

class FileCommands : public OnFakeLine {
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

TEST_F(FileCommands, RoundTripRestoresTheSettingsButTheUpperStopEnableBytes) {
    BlockSettings saved = Changed();
    // The upper bytes are set on purpose: the file does not keep them, and 0x30 is what comes
    // back.
    saved.StopEnable = 0xABCD0030;
    // Changed() leaves these three fields alone, so they are given values here to show that the
    // file carries them too.
    saved.DisplayBacklight = 40;
    saved.DisplayContrast = 3;
    saved.ResPwm3Set = 17;
    doc.Unit().Settings = saved;
    const QString path = Path("ФайлПараметровКонтроллера.bin");
    const CommandResult savedResult = commands.SaveToFile(path);
    EXPECT_TRUE(savedResult.ok);
    EXPECT_EQ(Messages{}, savedResult.messages);
    EXPECT_EQ(122, FileBytes(path).size());

    doc.Unit().Settings = BlockSettings{};
    const CommandResult loaded = commands.LoadFromFile(path);
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(Messages{}, loaded.messages);
    BlockSettings expected = saved;
    expected.StopEnable = 0x30;
    EXPECT_EQ(expected, doc.Unit().Settings);
    // Loading a file changes the record but sends nothing to the unit; that takes a separate write
    // command.
    EXPECT_EQ(0u, line.WriteCalls());
}

TEST_F(FileCommands, FailuresLeaveTheSettingsAndTellWhy) {
    WriteFileBytes(Path("short.bin"), QByteArray(10, '\x22'));
    // A plain open of a FIFO waits for someone at the other end, so a command that tried it would
    // hang here instead of returning its message.
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(Path("pipe.bin")).constData(), 0600));
    struct Case {
        const char* name;
        bool save;
        QString path;
        QString message;
    };
    // The short file can be opened and fails on reading, so it has a message of its own; the other
    // cases fail at opening, and their message names the path.
    const Case cases[] = {
        {"10-byte file", false, Path("short.bin"), "Ошибка при чтении файла"},
        {"no file", false, Path("absent.bin"), "Error open " + Path("absent.bin")},
        {"FIFO load", false, Path("pipe.bin"), "Error open " + Path("pipe.bin")},
        {"FIFO save", true, Path("pipe.bin"), "Error open " + Path("pipe.bin")},
        {"no folder", true, Path("none/p.bin"), "Error open " + Path("none/p.bin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.Unit().Settings = Changed();
        const CommandResult result =
            c.save ? commands.SaveToFile(c.path) : commands.LoadFromFile(c.path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(Messages{c.message}, result.messages);
        EXPECT_EQ(Changed(), doc.Unit().Settings);
    }
}

TEST_F(FileCommands, SaveFailingHalfWayTellsAndKeepsTheOldFile) {
    const QString path = Path("params.bin");
    // The old file holds the defaults, which differ from the record being saved, so a partly
    // replaced file would show in the final comparison.
    WriteFileBytes(path, RecordBytes(BlockSettings{}));
    doc.Unit().Settings = Changed();

    // 50 bytes is less than the 122 of a full record, so the write starts and then fails partway.
    FileSizeLimit limit(50);
    ASSERT_TRUE(limit.Active());
    const CommandResult result = commands.SaveToFile(path);
    // Lifted before the checks, so that the limit applies to the save alone.
    limit.Lift();

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(Messages{"Ошибка при записи файла"}, result.messages);
    EXPECT_EQ(RecordBytes(BlockSettings{}), FileBytes(path));
}

}  // namespace

/*
 * Runs the korvelctl executable as a child process and checks what a script or a person at a
 * terminal gets from it: the exit code, both output streams and the files left behind. RunCtl
 * starts the binary and hands back a CtlRun; the fixture adds a temporary folder and, for tests
 * that call StartUnit first, a simulated unit behind a pseudo-terminal, whose path OnUnit passes
 * as --port. Test and child also meet in the settings file at SettingsStore::DefaultFilePath(): a
 * test writes values through a SettingsStore in an inner scope, runs the child, then compares the
 * file. Several tests expect that file to be absent at first, so they depend on starting without
 * one.
 */
#include "files/DataLog.h"
#include "model/BlockSettings.h"
#include "model/DataSample.h"
#include "model/SettingsRecord.h"
#include "parameters/ParamTable.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/Rs232Section.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/Version.h"
#include "sim/SimUnit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Pty.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/RunFixture.h"
#include "tests/support/Wait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

using namespace std::chrono_literals;

// What one finished run left: its exit code and its two output streams, both decoded as UTF-8.
struct CtlRun {
    // Stays -1 when the program did not start or died by a signal. A normal exit on a POSIX system
    // gives 0 to 255, so -1 cannot be mistaken for one of the codes the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Path of the binary under test, taken from the environment. With the variable unset the path is
// empty, the start fails, and RunCtl reports that as a test failure.
QString Korvelctl() {
    return qEnvironmentVariable("KORVELCTL");
}

// Runs korvelctl to its end; a run that outlives `deadline` is killed and fails the test.
// `locale` is given to it as LANG (the tests' own locale variables are removed).
CtlRun RunCtl(const QStringList& arguments, int deadlineMs = 20000, const QString& locale = {}) {
    // The child gets a copy of the test's own environment, so both look for the settings file
    // under the same variables. Building an environment from nothing would break the tests that
    // prepare or inspect that file.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES outrank LANG, and LANGUAGE can outrank them for message translation.
    // Were one of them left in place, the LANG set below could be without effect and the result
    // would depend on the machine running the tests.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QLatin1String(variable));
    // Without a locale the child sees no LANG at all, which means the C locale; the tests expect
    // English messages then.
    if (!locale.isEmpty())
        environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(Korvelctl(), arguments);
    CtlRun run;
    // ADD_FAILURE records the failure and goes on, since gtest's fatal assertions work only in
    // functions returning void. The caller gets exit code -1 and empty texts, so its own checks
    // fail too.
    if (!process.waitForStarted(5000)) {
        ADD_FAILURE() << "korvelctl did not start: " << Korvelctl().toStdString();
        return run;
    }
    // After the kill a second wait collects the dead process, so that exitStatus() below reports a
    // crash and the exit code becomes -1. What the child printed before that is still read and
    // returned.
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << "korvelctl " << arguments.join(' ').toStdString() << " did not end";
    }
    // QProcess gives exitCode() a meaning only after a normal exit, hence the check of the status
    // first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Reads a parameter file back by the program's own record loader, so tests can compare single
// fields instead of raw bytes.
BlockSettings SettingsFromFile(const QString& path) {
    const QByteArray bytes = FileBytes(path);
    BlockSettingsRecord record{};
    // A wrong size is a recorded failure but does not stop the function, which has to return a
    // value. The copy therefore takes the smaller of the two sizes: a short file leaves zeros at
    // the end of the record, and a long one is cut instead of running past it.
    EXPECT_EQ(bytes.size(), static_cast<qsizetype>(record.size()));
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), record.size()), record.begin());
    return LoadBlockSettings(record);
}

// "     0\t 20.06\t..." : the eight values of the default parameter table.
const QRegularExpression kDataLine(QStringLiteral("^ *\\d+(\\t *-?\\d+\\.\\d\\d){7}$"));
// The header line monitor prints before the samples, as in the log.
const QString kHeader = QStringLiteral("Время\tТбак\tТдеф\tТкол\tТрез\tТк-Тд\tДбак\tАЦП_рез");
// The date as the log writes it: English day and month names, a day of two digits and an hour of
// one or two, as in "Start: Tuesday, March 05, 2024 9:07:03".
const QRegularExpression kDateLine(QStringLiteral(
    "^(Start|Stop): [A-Z][a-z]+day, [A-Z][a-z]+ \\d\\d, \\d{4} \\d{1,2}:\\d\\d:\\d\\d$"));

// Splits text into lines and drops one empty piece after the final line end. "a\n" gives one line,
// "a\n\n" gives "a" and an empty line, and empty text gives no lines. A log that ends in an empty
// line therefore still shows that line in the count.
QStringList Lines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Gtest builds a new fixture for each test, so each one gets its own temporary folder and begins
// without a unit. Tests that need no unit leave out StartUnit and pass a device path that does not
// exist.
class KorvelctlTest : public testing::Test {
protected:
    // Must run before OnUnit or UnitState, which use the members it sets. It copies the options so
    // that it can force `quiet` whatever the test passed in. RunCtl blocks the test's thread while
    // the child runs, so the unit has to answer without that thread's help.
    void StartUnit(const SimOptions& options = {}) {
        SimOptions quiet = options;
        quiet.quiet = true;
        unit = std::make_unique<SimUnit>(quiet);
        ASSERT_TRUE(unit->StartPty()) << unit->ErrorText().toStdString();
        device = unit->DevicePath();
    }
    // Puts the global --port in front of the command, so a test writes just the command and its
    // options. The arguments come by value, which lets callers pass a braced list.
    QStringList OnUnit(QStringList arguments) const {
        return QStringList{QStringLiteral("--port"), device} + arguments;
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The unit's state byte as its control channel reports it.
    int UnitState() const {
        // Reads the hexadecimal number out of the reply: "state=0x11" gives 17. A reply without it
        // gives -1, which equals no byte value, so a comparison with an expected state fails
        // instead of passing by chance.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("state=0x([0-9a-fA-F]+)"))
                .match(unit->Control(QStringLiteral("state")));
        return m.hasMatch() ? m.captured(1).toInt(nullptr, 16) : -1;
    }

    // Declared before `unit`, so it is destroyed after it: members die in reverse order. A unit
    // whose EEPROM file lies in this folder is gone before the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<SimUnit> unit;
    QString device;
};

// The version as a script reads it; another than the program's is warned of.
TEST_F(KorvelctlTest, VersionPrintsTheFirmwareVersionAndWarnsOfAnother) {
    struct Case {
        int major, minor;
        const char* out;
        bool warned;
    };
    // A differing minor number is enough for the warning, as 1.3 shows. The last case has a
    // two-digit major and a three-digit minor number, which must come out as plain decimals
    // without padding or cutting.
    const Case cases[] = {
        {1, 2, "1.2\n", false},
        {1, 3, "1.3\n", true},
        {12, 200, "12.200\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        SimOptions options;
        options.fwMajor = c.major;
        options.fwMinor = c.minor;
        StartUnit(options);
        const CtlRun run = RunCtl(OnUnit({"version"}));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out));
        // The warning goes to standard error and the exit code stays 0, so a script that reads
        // standard output gets the bare version number in either case.
        EXPECT_EQ(run.err, c.warned
                               ? "korvelctl: " + device +
                                     ": warning: this program works with firmware version 1.2\n"
                               : QString());
        // Ends this unit before the next round. StartUnit assigns a new one, and without the reset
        // the new unit would be built while the old one still existed.
        unit.reset();
    }
}

// The program's own version, from the build's one place, touches nothing:
// no settings file is written and no port opened.
TEST_F(KorvelctlTest, VersionOptionPrintsTheProgramsVersionOnly) {
    // This is the option, not the `version` command: it asks for the program's version and needs
    // no --port.
    const CtlRun run = RunCtl({"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // KORVEL_VERSION is a string literal that the preprocessor joins to its neighbours, so the
    // expected text follows the build and needs no edit when the version changes.
    EXPECT_EQ(run.out, QStringLiteral("korvelctl " KORVEL_VERSION "\n"));
    EXPECT_FALSE(QFile::exists(SettingsStore::DefaultFilePath()));
}

// A round trip in which korvelctl itself does all the traffic: read to a file, change four fields,
// write, and read again into a second file. The last read uses a new name so that its values
// cannot be left over from the first.
TEST_F(KorvelctlTest, SettingsWrittenToTheUnitAreReadBack) {
    StartUnit();
    const CtlRun first = RunCtl(OnUnit({"read-settings", Path("unit.bin")}));
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out,
              "Settings of the unit on " + device + " saved to " + Path("unit.bin") + "\n");
    EXPECT_EQ(first.err, "");
    // The record read from the unit is the basis for the changed one. Fields the test does not
    // touch keep values the unit itself gave, so the range check that write-settings makes has no
    // reason to refuse them.
    BlockSettings settings = SettingsFromFile(Path("unit.bin"));
    EXPECT_EQ(settings.FwVersionMajor, 1);
    EXPECT_EQ(settings.FwVersionMinor, 2);

    // The values are picked to expose conversion mistakes: 777 does not fit in one byte, and -32
    // is lost if the sign is. The flags 0x05 and 0x0A share no bit, so swapping the two fields or
    // mixing them would show.
    settings.TankTempMax = 777;
    settings.ResTempMax = -32;
    settings.AlarmFlags = 0x05;
    settings.SignalFlags = 0x0A;
    WriteFileBytes(Path("changed.bin"), RecordBytes(settings));
    const CtlRun written = RunCtl(OnUnit({"write-settings", Path("changed.bin")}));
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.out,
              "Settings from " + Path("changed.bin") + " written to the unit on " + device + "\n");
    EXPECT_EQ(written.err, "");
    // --quiet leaves a script's output to the script.
    const CtlRun quiet = RunCtl(OnUnit({"--quiet", "write-settings", Path("changed.bin")}));
    // The same file is written a second time, now with --quiet before the command; success is told
    // by the exit code alone. The stop-clearing test puts the option after the command, so both
    // places have to work.
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.out + quiet.err, "");

    const CtlRun second = RunCtl(OnUnit({"read-settings", Path("again.bin")}));
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const BlockSettings back = SettingsFromFile(Path("again.bin"));
    EXPECT_EQ(back.TankTempMax, 777);
    EXPECT_EQ(back.ResTempMax, -32);
    EXPECT_EQ(back.AlarmFlags, 0x05);
    EXPECT_EQ(back.SignalFlags, 0x0A);
}

// Checks the effect of the commit in the simulator's EEPROM file, not just the message korvelctl
// prints.
TEST_F(KorvelctlTest, CommitStoresTheUnitsSettingsInItsEeprom) {
    SimOptions options;
    options.eepromFile = Path("eeprom.bin");
    StartUnit(options);
    // Taken after the unit has started, so whatever the start itself does to the file is already
    // in it. The difference found at the end then comes from the commit.
    const QByteArray before = FileBytes(options.eepromFile);
    const CtlRun run = RunCtl(OnUnit({"commit"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "The unit on " + device + " stored its settings in its EEPROM\n");
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(QFileInfo::exists(options.eepromFile));
    EXPECT_NE(FileBytes(options.eepromFile), before);
}

// Sets two state bits, clears one through korvelctl and looks at the other, so a command that
// simply zeroed the state byte would fail here.
TEST_F(KorvelctlTest, ClearStopClearsOnlyTheStopBit) {
    StartUnit();
    // 17 is 0x11, bits 0 and 4. After clear-stop the state must be 0x10: bit 0 is the stop bit,
    // and bit 4 has to survive.
    ASSERT_EQ(unit->Control(QStringLiteral("statebits 17 255")), "ok");
    ASSERT_EQ(UnitState(), 0x11);
    const CtlRun run = RunCtl(OnUnit({"clear-stop"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "The unit on " + device + " left its stop state\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(UnitState(), 0x10);
    // The stop bit is already clear at this point, so this also shows that clearing it again
    // counts as success.
    const CtlRun quiet = RunCtl(OnUnit({"clear-stop", "--quiet"}));
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.out + quiet.err, "");
}

// Compares what monitor prints with what it logs for the same samples. The printed lines are
// checked against the pattern first, then serve as the expected content of the log.
TEST_F(KorvelctlTest, MonitorPrintsADataLinePerSampleAndWritesTheLog) {
    StartUnit();
    const CtlRun run =
        RunCtl(OnUnit({"monitor", "--count", "3", "--tick-ms", "200", "--log", Path("run.txt")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Three samples make four lines with the header. Taking the header off leaves `out` with the
    // three data lines at indexes 0 to 2, as the checks and the comparison with the log below
    // assume.
    QStringList out = Lines(run.out);
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out.takeFirst(), kHeader);
    for (const QString& line : out)
        EXPECT_TRUE(kDataLine.match(line).hasMatch()) << line.toStdString();
    // The first column is the time, right-aligned to six characters. Times 0 and 2 on the first
    // and third lines show that no period was skipped or counted twice.
    EXPECT_TRUE(out[0].startsWith("     0\t"));
    EXPECT_TRUE(out[2].startsWith("     2\t"));

    // The log: start line, header, the same data lines, stop line, empty line.
    const QByteArray log = FileBytes(Path("run.txt"));
    // The stop line is followed by one empty line, hence two line ends. Lines() drops just the
    // piece after the last of them, so the empty line counts: start, header, three samples, stop
    // and empty make seven.
    ASSERT_TRUE(log.endsWith("\n\n"));
    const QStringList lines = Lines(cp1251::Decode(log));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(kDateLine.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].startsWith("Start: "));
    // Compares raw bytes, not decoded text. The log is in Windows-1251 while standard output is
    // UTF-8, and decoding first would hide a header written in some other way.
    EXPECT_EQ(
        log.split('\n')[1],
        cp1251::Encode(QString::fromUtf8("Время\tТбак\tТдеф\tТкол\tТрез\tТк-Тд\tДбак\tАЦП_рез")));
    // Skips the start line and the header and takes three lines. The log and the screen must agree
    // to the character, padding included.
    EXPECT_EQ(lines.mid(2, 3), out);
    EXPECT_TRUE(kDateLine.match(lines[5]).hasMatch()) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].startsWith("Stop: "));
    EXPECT_EQ(lines[6], "");
    EXPECT_FALSE(log.contains('\r'));
}

TEST_F(KorvelctlTest, TestDataNeedsNoUnitAndFollowsTheStoredPeriod) {
    {
        // The inner scope ends this store before korvelctl starts, so the child and the test do
        // not have the settings open at the same time. The other tests that prepare settings do
        // the same.
        SettingsStore store;
        store.WriteInt(keys::settings::kSection, keys::settings::kTimerPeriod, 2);
    }
    // Ticks long enough that none is late: a late one counts as passed.
    const CtlRun run = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--count", "2", "--tick-ms", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Polls on ticks 2 and 4, carrying the tick counts 1 and 3.
    QStringList out = Lines(run.out);
    // Two samples and the header.
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out.takeFirst(), kHeader);
    EXPECT_TRUE(out[0].startsWith("     1\t"));
    EXPECT_TRUE(out[1].startsWith("     3\t"));
    EXPECT_FALSE(QFileInfo::exists(Path("no-such-device")));
}

// Pins one line of test data to the character, and the log around it. The same kLine is checked on
// standard output and in the file.
TEST_F(KorvelctlTest, TestDataAtTimeZeroGivesTheKnownLineAndLog) {
    // The window around the run is widened by a second on both sides, because the log's dates hold
    // whole seconds and the two clock readings are taken outside the child.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const CtlRun run = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--count", "1", "--tick-ms", "10", "--log", Path("run.txt")});
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The fifth value is the difference of two earlier ones: column 30.00 less dephlegmator 20.00,
    // in the header's names Ткол and Тдеф, gives 10.00. Values are padded to six characters like
    // the time.
    const char kLine[] = "     0\t 10.00\t 20.00\t 30.00\t 40.00\t 10.00\t  1.00\t  0.00";
    EXPECT_EQ(run.out, kHeader + "\n" + QString::fromLatin1(kLine) + "\n");

    const QByteArray log = FileBytes(Path("run.txt"));
    const QList<QByteArray> lines = log.split('\n');
    // A plain split keeps both empty pieces at the end, unlike Lines(): start, header, one sample,
    // stop, the empty line, and the piece after its line end.
    ASSERT_EQ(lines.size(), 6);  // the last one after the final line end
    EXPECT_EQ(
        lines[1],
        cp1251::Encode(QString::fromUtf8("Время\tТбак\tТдеф\tТкол\tТрез\tТк-Тд\tДбак\tАЦП_рез")));
    EXPECT_EQ(lines[2], kLine);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    // The day and month names in the log are English whatever the locale, so the C locale has to
    // parse them; the system's locale could expect other names.
    const QLocale c = QLocale::c();
    const QString format = QStringLiteral("dddd, MMMM dd, yyyy H:mm:ss");
    ASSERT_TRUE(lines[0].startsWith("Start: "));
    ASSERT_TRUE(lines[3].startsWith("Stop: "));
    // mid(7) steps over "Start: " and mid(6) over "Stop: ", which is one character shorter.
    const QDateTime start = c.toDateTime(QString::fromLatin1(lines[0].mid(7)), format);
    const QDateTime stop = c.toDateTime(QString::fromLatin1(lines[3].mid(6)), format);
    // The parsed start has no milliseconds, so those of `before` are taken off before comparing.
    // With `before` at 12:00:05.700, a start logged as 12:00:05 would otherwise look too early.
    EXPECT_TRUE(start.isValid() && start >= before.addMSecs(-before.time().msec()) &&
                start <= after)
        << lines[0].toStdString();
    EXPECT_TRUE(stop.isValid() && stop >= start && stop <= after) << lines[3].toStdString();
}

// An earlier run's log is never lost silently: refused unless told to add to
// it or to replace it.
TEST_F(KorvelctlTest, AnExistingLogIsRefusedKeptOrReplacedAsAsked) {
    // What is expected of one option: the exit code, whether the old bytes are still at the front
    // of the file, and whether a second run was logged. The two flags are separate because
    // --append keeps the old and adds the new.
    struct Case {
        const char* option;  // nullptr: none
        int exitCode;
        bool oldKept;
        bool newRun;
    };
    const Case cases[] = {
        {nullptr, 1, true, false},
        {"--append", 0, true, true},
        {"--force", 0, false, true},
    };
    for (const Case& c : cases) {
        // A null pointer cannot be printed as a trace message, so the case without an option gets
        // a name of its own.
        SCOPED_TRACE(c.option ? c.option : "no option");
        const QString log = Path("earlier.txt");
        const QByteArray earlierStart("Start: Monday, March 04, 2024 9:07:03");
        // The old log deliberately lacks its last line end. An append must first finish that line,
        // or the new start line would be glued to it and no reader would find it.
        const QByteArray earlier(earlierStart + "\nits last line without an end");
        WriteFileBytes(log, earlier);
        QStringList arguments{"--port",    Path("no-such-device"),
                              "monitor",   "--test-data",
                              "--count",   "1",
                              "--tick-ms", "10",
                              "--log",     log};
        if (c.option)
            arguments << c.option;
        const CtlRun run = RunCtl(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const QByteArray bytes = FileBytes(log);
        // With a new run the old bytes must be followed by a line end, which --append has to
        // supply here. After --force the file no longer begins with the old bytes, so the
        // comparison is false, as `oldKept` says.
        EXPECT_EQ(bytes.startsWith(earlier + (c.newRun ? "\n" : "")), c.oldKept);
        const QList<QByteArray> lines = bytes.split('\n');
        // Looks for a start line other than the old one. The old date lies in the past, so a run
        // logged now has a different one.
        const bool startedAnotherRun =
            std::any_of(lines.begin(), lines.end(), [&](const QByteArray& line) {
                return line.startsWith("Start: ") && line != earlierStart;
            });
        EXPECT_EQ(startedAnotherRun, c.newRun);
        // A refusal must leave the file byte for byte as it was and tell the user of the option
        // that would allow the run.
        if (!c.newRun) {
            EXPECT_EQ(bytes, earlier);
            EXPECT_TRUE(run.err.contains("--append")) << run.err.toStdString();
        }
    }
}

// --append adds only to a data log as the reader takes it, and follows a
// symbolic link only when --force says so.
TEST_F(KorvelctlTest, AppendAddsOnlyToADataLogAndNotThroughALinkUnforced) {
    // This log ends with a line end, so an append needs to add none: the last check of the test
    // expects the new start line directly after these bytes.
    const QByteArray log("Start: Tuesday, March 05, 2024 9:07:03\nВремя\n");
    WriteFileBytes(Path("log.txt"), log);
    WriteFileBytes(Path("notes.txt"), "my notes\n");
    // The length is given because the data holds zero bytes. Built from the literal alone, the
    // array would end at the first of them and be empty.
    WriteFileBytes(Path("picture.bin"), QByteArray("\0\n\0\n\0\n", 6));
    ASSERT_TRUE(QFile::link(Path("log.txt"), Path("link.txt")));
    // The forced case stands last since it is the one that changes log.txt, which link.txt leads
    // to.
    const struct {
        const char* file;
        QStringList options;
        int exitCode;
        QString err;
    } cases[] = {
        {"notes.txt",
         {"--append"},
         1,
         Path("notes.txt") + ": not a data log: it does not begin with a start line "
                             "(\"Start: \" and the date): nothing is added to it\n"},
        {"picture.bin",
         {"--append"},
         1,
         Path("picture.bin") + ": not a data log: it holds binary data: nothing is added to it\n"},
        {"link.txt",
         {"--append"},
         1,
         Path("link.txt") + " is a symbolic link: --append adds to it only with --force\n"},
        {"link.txt", {"--append", "--force"}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = Path(c.file);
        // Reading through the link gives the bytes of log.txt, so in the refused link case this
        // catches a change to the target as well.
        const QByteArray before = FileBytes(path);
        const CtlRun run =
            RunCtl(QStringList{"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--count", "1", "--tick-ms", "10", "--log", path} +
                   c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode != 0) {
            // Compares the end of the text, so each case leaves out the program's prefix and
            // anything told before it.
            EXPECT_TRUE(run.err.endsWith(c.err)) << run.err.toStdString();
            EXPECT_EQ(FileBytes(path), before);
        }
    }
    // The forced append went through the link: link.txt was not replaced by a file of its own, and
    // log.txt holds the old bytes followed by the new run.
    EXPECT_TRUE(QFileInfo(Path("link.txt")).isSymLink());
    EXPECT_TRUE(FileBytes(Path("log.txt")).startsWith(log + "Start: "));
}

// No command of korvelctl changes a setting, so it writes none: not the
// defaults of missing values, not a value it read.
TEST_F(KorvelctlTest, ARunWritesNothingBackThatItDidNotChange) {
    const QString settings = SettingsStore::DefaultFilePath();
    // A run that fails for want of a device must not leave a settings file behind either.
    ASSERT_EQ(RunCtl({"--port", Path("no-such-device"), "version"}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(settings));

    {
        // With a single value stored, most settings are missing. A command that saved its defaults
        // would make the file longer, and the byte comparison after each command would catch it.
        SettingsStore store;  // a file holding one value only
        ASSERT_TRUE(store.WriteInt(keys::settings::kSection, keys::settings::kTimerPeriod, 5));
    }
    const QByteArray bytes = FileBytes(settings);
    StartUnit();
    // The order matters for one pair: read-settings creates unit.bin, which write-settings then
    // sends. With the stored period of 5 and ticks of 10 ms, monitor takes its sample after a few
    // ticks and ends soon.
    for (const QStringList& command :
         {QStringList{"version"}, QStringList{"commit"}, QStringList{"clear-stop"},
          QStringList{"read-settings", Path("unit.bin")},
          QStringList{"write-settings", Path("unit.bin")},
          QStringList{"monitor", "--count", "1", "--tick-ms", "10"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CtlRun run = RunCtl(OnUnit(command));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(FileBytes(settings), bytes);
    }
}

// A stored value korvelctl cannot use is replaced by its default for the run
// and told as a warning naming the settings file; the file keeps it.
TEST_F(KorvelctlTest, ABadStoredValueIsWarnedOfAndLeftInTheFile) {
    {
        // 0 lies just below the allowed range of 1 to 256 that the warning for the export names
        // further down.
        SettingsStore store;
        ASSERT_TRUE(store.WriteInt(keys::settings::kSection, keys::settings::kTimerPeriod, 0));
    }
    const QByteArray bytes = FileBytes(SettingsStore::DefaultFilePath());
    StartUnit();
    const CtlRun run = RunCtl(OnUnit({"version"}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "1.2\n");
    EXPECT_TRUE(run.err.startsWith("korvelctl: " + SettingsStore::DefaultFilePath() +
                                   ": warning: In the settings TimerPeriod=0 is outside "))
        << run.err.toStdString();
    // One bad value makes one warning, and the version still arrives clean on standard output with
    // exit code 0.
    EXPECT_EQ(Lines(run.err).size(), 1);
    EXPECT_EQ(FileBytes(SettingsStore::DefaultFilePath()), bytes);

    // The commands on logs read the same settings and say the same.
    {
        // Adds a second bad value beside the period: a block of a size korvelctl does not accept
        // for this key. The period of 0 stays stored, so the next run has two things to warn of.
        SettingsStore store;
        ASSERT_TRUE(store.WriteBinary(keys::settings::kSection, keys::settings::kGraphs,
                                      QByteArray(551, '\x01')));
    }
    const QByteArray withGraphs = FileBytes(SettingsStore::DefaultFilePath());
    WriteFileBytes(Path("run.txt"),
                   "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\n7\n");
    // With "-" as OUT the CSV goes to standard output, so the warnings must all be on standard
    // error. Both are expected there, in this order and each with its own prefix naming the
    // settings file.
    const CtlRun exported = RunCtl({"export", Path("run.txt"), "--csv", "-"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QString prefix = "korvelctl: " + SettingsStore::DefaultFilePath() + ": warning: ";
    EXPECT_EQ(Lines(exported.err),
              (QStringList{prefix + "Sizeof GrafStr in registry not equal current size",
                           prefix + "TimerPeriod=0 is outside 1…256; a period of 1 is used"}));
    EXPECT_EQ(FileBytes(SettingsStore::DefaultFilePath()), withGraphs);
}

// The test passes a folder as the log, which cannot be opened for writing. Standard output stays
// empty, without even the header, so the log is opened before anything is printed.
TEST_F(KorvelctlTest, ALogThatCannotBeOpenedEndsTheRunAtOnce) {
    const CtlRun run = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--count", "1", "--tick-ms", "10", "--log", dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvelctl: error open " + dir.path() + "\n");
}

TEST_F(KorvelctlTest, MonitorEndsAfterTheGivenTime) {
    const CtlRun run = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--seconds", "1", "--tick-ms", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Ticks at 0, 200, ... 800 ms; a busy machine may run fewer of them late.
    const qsizetype lines = Lines(run.out).size() - 1;  // after the header
    // One second of 200 ms ticks has room for five samples, at 0, 200, 400, 600 and 800 ms. The
    // lower bound is loose on purpose, since ticks that run late are merged.
    EXPECT_GE(lines, 2);
    EXPECT_LE(lines, 5);
}

// SIGINT (Ctrl+C), SIGTERM and SIGHUP (what closing an ssh session sends).
TEST_F(KorvelctlTest, InterruptedMonitorClosesTheLogWithItsStopLine) {
    StartUnit();
    // Uses QProcess directly, as RunCtl would wait for an end that comes only with the signal. A
    // separate log for each round is needed because monitor refuses one that already exists.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const QString path = Path("run.txt") + QString::number(signal);
        QProcess process;
        // Neither --count nor --seconds is given, so the signal is what ends the run.
        process.start(Korvelctl(), OnUnit({"monitor", "--tick-ms", "50", "--log", path}));
        ASSERT_TRUE(process.waitForStarted(5000));
        QByteArray out;
        // Waits for output before sending the signal. Sent too early, it could arrive before the
        // log is open or the handlers are in place. The text is collected in `out`, because what
        // has been read from the process cannot be read again.
        const bool twoSamples = WaitFor(
            [&] {
                out += process.readAllStandardOutput();
                return out.count('\n') >= 3;  // the header and two samples
            },
            15s);
        ASSERT_TRUE(twoSamples);
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(10000));
        // A signal left to its default action would show here as a crash, so a normal exit with
        // code 0 proves that korvelctl handled it and ended by itself.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        // More samples may have been printed between the last poll and the end; they belong to the
        // comparison below.
        out += process.readAllStandardOutput();

        const QByteArray log = FileBytes(path);
        const QStringList lines = Lines(cp1251::Decode(log));
        // Guards the indexes below: with fewer lines, lines.size() - 2 or the slice of samples
        // would not mean what it should.
        ASSERT_GE(lines.size(), 5);
        EXPECT_TRUE(log.endsWith("\n\n"));
        EXPECT_TRUE(lines[lines.size() - 2].startsWith("Stop: "));
        QStringList printed = Lines(QString::fromUtf8(out));
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.takeFirst(), kHeader);
        // The four lines taken off are start, header, stop and the empty one. In a log of seven
        // lines, mid(2, 3) leaves the three samples, which must be exactly those printed: none
        // lost and none extra at the interruption.
        EXPECT_EQ(lines.mid(2, lines.size() - 4), printed);
    }
}

// Standard output that cannot be written ends the run at once, told, with 1.
TEST_F(KorvelctlTest, MonitorToAFullStandardOutputExitsOne) {
    QProcess process;
    // On Linux each write to /dev/full fails as if the disk were full. RunCtl cannot be used
    // because it collects standard output through a pipe, which would accept the text.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(Korvelctl(), {"--port", Path("no-such-device"), "monitor", "--test-data",
                                "--count", "3", "--tick-ms", "20"});
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForFinished(10000));
    // A normal exit with 1 shows that the error was noticed and handled. The message can still be
    // read since standard error remains a pipe.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.endsWith("korvelctl: standard output: write error\n")) << err.toStdString();
}

// Every line on standard error starts with "korvelctl:" and the device: what
// went wrong with the line first, then what the command could not do, in the
// locale's language (English unless it chooses Russian).
TEST_F(KorvelctlTest, ADeadUnitIsNamedWithTheReasonInTheLocalesLanguage) {
    Pty line;  // nobody serves the other end: every request goes unanswered
    ASSERT_FALSE(line.Path().isEmpty());
    // Default settings pass the range check, so write-settings gets as far as the line and fails
    // there. A file with bad values would be refused earlier with another message.
    WriteFileBytes(Path("good.bin"), RecordBytes(BlockSettings{}));
    // The messages expected after the common first line, in both languages and without their
    // prefix. write-settings has two, for the data and for the status.
    struct Case {
        QStringList arguments;
        QStringList english;
        QStringList russian;
    };
    const Case cases[] = {
        {{"version"}, {"error reading data from the unit"}, {"ошибка при чтении данных из блока"}},
        {{"read-settings", Path("read.bin")},
         {"error reading block 1 from the unit"},
         {"ошибка чтения из блока 1"}},
        {{"write-settings", Path("good.bin")},
         {"error writing data to the unit", "error writing the status to the unit"},
         {"ошибка при записи данных в блок", "ошибка при записи статуса в блок"}},
        {{"commit"},
         {"error in the unit EEPROM write command"},
         {"ошибка команды записи в ПЗУ блока"}},
        {{"clear-stop"}, {"error Write to block"}, {"error Write to block"}},
    };
    const QString prefix = "korvelctl: " + line.Path() + ": ";
    for (const Case& c : cases) {
        // The empty string stands for no LANG at all, as RunCtl sets none then. Three of the four
        // choices must give English and one Russian.
        for (const char* locale : {"", "C.UTF-8", "en_GB.UTF-8", "ru_RU.UTF-8"}) {
            SCOPED_TRACE(c.arguments.join(' ').toStdString() + " LANG=" + locale);
            const bool russian = QByteArray(locale).startsWith("ru");
            const CtlRun run = RunCtl(QStringList{"--port", line.Path()} + c.arguments, 20000,
                                      QString::fromLatin1(locale));
            EXPECT_EQ(run.exitCode, 1);
            // The state of the line comes first and is the same for all commands; the command's
            // own messages follow. The whole list is compared, so a repeated or an extra line
            // fails as well.
            QStringList expected{prefix + (russian ? QStringLiteral("блок не отвечает")
                                                   : QStringLiteral("the unit does not answer"))};
            for (const QString& message : russian ? c.russian : c.english)
                expected << prefix + message;
            EXPECT_EQ(Lines(run.err), expected);
            EXPECT_EQ(run.out, "");
        }
    }
    // A failed read must leave no file behind that could later be taken for the unit's settings.
    EXPECT_FALSE(QFileInfo::exists(Path("read.bin")));
}

// Usage errors speak the locale's language too.
TEST_F(KorvelctlTest, AUsageErrorIsInTheLocalesLanguage) {
    const CtlRun english = RunCtl({"monitor", "--count", "0"});
    EXPECT_EQ(english.exitCode, 2);
    // A usage error is two lines: what is wrong, then where to find help.
    EXPECT_EQ(Lines(english.err),
              (QStringList{"korvelctl: --count must be a whole number of at least 1",
                           "korvelctl: more: korvelctl --help or korvelctl COMMAND --help"}));
    const CtlRun russian = RunCtl({"frobnicate"}, 20000, "ru_RU.UTF-8");
    EXPECT_EQ(russian.exitCode, 2);
    EXPECT_EQ(Lines(russian.err),
              (QStringList{"korvelctl: неизвестная команда frobnicate",
                           "korvelctl: подробнее: korvelctl --help или korvelctl КОМАНДА --help"}));
    // The reader's own errors too; a missing FILE names its command.
    const struct {
        QStringList arguments;
        const char* english;
        const char* russian;
    } cases[] = {
        {{"monitor", "--count"}, "--count needs a value", "--count требует значения"},
        {{"--bogus"}, "unknown option --bogus", "неизвестный параметр --bogus"},
        {{"monitor", "--test-data=1"},
         "--test-data takes no value",
         "--test-data не принимает значения"},
        {{"write-settings"},
         "write-settings needs one FILE",
         "команде write-settings нужен один FILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // value(0) gives an empty string when nothing was printed, so a silent run fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(Lines(RunCtl(c.arguments).err).value(0),
                  QStringLiteral("korvelctl: ") + QString::fromUtf8(c.english));
        EXPECT_EQ(Lines(RunCtl(c.arguments, 20000, "ru_RU.UTF-8").err).value(0),
                  QStringLiteral("korvelctl: ") + QString::fromUtf8(c.russian));
    }
}

// The help follows the locale too, for the program and for each command.
TEST_F(KorvelctlTest, TheHelpIsInTheLocalesLanguage) {
    // Pieces of text that must occur somewhere in the help. The option --no-legend is the same in
    // both languages because options are not translated, while the descriptions and headings
    // around them are.
    const struct {
        QStringList arguments;
        const char* english;
        const char* russian;
    } cases[] = {
        {{"--help"}, "Usage: korvelctl ", "Запуск: korvelctl "},
        {{"--help"},
         "  -h, --help            show this help and exit\n",
         "  -h, --help            показать эту справку и выйти\n"},
        {{"--help"},
         "\nCommands:\n  version               show the unit's firmware version\n",
         "\nКоманды:\n  version               показать версию прошивки блока\n"},
        {{"plot", "--help"}, "  --no-legend", "  --no-legend"},
        {{"plot", "--help"}, "Options of plot:", "Параметры plot:"},
        {{"serve", "--help"}, "Command:", "Команда:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const CtlRun english = RunCtl(c.arguments);
        EXPECT_EQ(english.exitCode, 0);
        EXPECT_TRUE(english.out.contains(QString::fromUtf8(c.english)))
            << english.out.toStdString();
        const CtlRun russian = RunCtl(c.arguments, 20000, "ru_RU.UTF-8");
        EXPECT_TRUE(russian.out.contains(QString::fromUtf8(c.russian)))
            << russian.out.toStdString();
    }
}

// A device that is not there is told once, as such: nothing was exchanged.
TEST_F(KorvelctlTest, AMissingDeviceSaysSoOnce) {
    const QString missing = Path("ttyUSB7");
    WriteFileBytes(Path("good.bin"), RecordBytes(BlockSettings{}));
    // The first element is written out as a QStringList because it gives the braced list its type;
    // the elements after it can then be bare braces.
    for (const QStringList& command :
         {QStringList{"version"}, {"write-settings", Path("good.bin")}, {"commit"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CtlRun run = RunCtl(QStringList{"--port", missing} + command);
        EXPECT_EQ(run.exitCode, 1);
        // Exactly one line is expected, unlike with a unit that does not answer, where the
        // command's own failure follows the first message.
        EXPECT_EQ(Lines(run.err), QStringList{"korvelctl: " + missing + ": no such device"});
    }
}

// With no device in the settings and none given there is nothing to try:
// one line says what to do, in the locale's language.
TEST_F(KorvelctlTest, NoPortChosenIsOneLine) {
    // No --port is passed and no device is stored, so the test relies on there being no settings
    // file with a device in it. The commands differ in what they do, yet they must all stop at the
    // same point with the same line.
    for (const QStringList& command : {QStringList{"version"},
                                       {"read-settings", Path("r.bin")},
                                       {"clear-stop"},
                                       {"monitor", "--count", "1"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CtlRun unchosen = RunCtl(command);
        EXPECT_EQ(unchosen.exitCode, 1);
        EXPECT_EQ(unchosen.err,
                  "korvelctl: no port chosen: give --port DEVICE or choose one in the program\n");
    }
    const CtlRun russian = RunCtl({"version"}, 20000, "ru_RU.UTF-8");
    EXPECT_EQ(russian.err, QString::fromUtf8("korvelctl: не выбран порт: укажите --port DEVICE "
                                             "или выберите порт в программе\n"));
    // Test data needs no unit.
    EXPECT_EQ(RunCtl({"monitor", "--test-data", "--count", "1", "--tick-ms", "10"}).exitCode, 0);
}

// Monitoring goes on after a failed poll. No sample arrives, so --count 1 is never reached and the
// limit of 1.5 seconds ends the run, with exit code 1.
TEST_F(KorvelctlTest, MonitorOnADeadUnitReportsEveryFailedPeriod) {
    Pty line;  // nobody serves the other end: every request goes unanswered
    ASSERT_FALSE(line.Path().isEmpty());
    const CtlRun run = RunCtl({"--port", line.Path(), "monitor", "--count", "1", "--seconds", "1.5",
                               "--tick-ms", "100", "--log", Path("run.txt")});
    EXPECT_EQ(run.exitCode, 1);
    // The header is printed even though no data follows.
    EXPECT_EQ(run.out, kHeader + "\n");
    const QStringList err = Lines(run.err);
    // How many periods fail within the time depends on how long a request waits for its answer, so
    // the test asks for at least one message and compares the text of each.
    ASSERT_GE(err.size(), 1);
    for (const QString& text : err)
        EXPECT_EQ(text, "korvelctl: " + line.Path() +
                            ": no link to the controller: the unit does not answer");
    // Start, header, stop and the empty line: no data.
    EXPECT_EQ(Lines(cp1251::Decode(FileBytes(Path("run.txt")))).size(), 4);
}

// The unit is running and would answer, so a refusal can come only from korvelctl's own look at
// the file.
TEST_F(KorvelctlTest, ABadSettingsFileIsRefusedBeforeAnythingIsSent) {
    StartUnit();
    WriteFileBytes(Path("short.bin"), QByteArray(10, '\0'));
    BlockSettings garbage;
    // The index is stored counting from zero and shown counting from one: 111 is reported as 112,
    // outside the allowed 1 to 4.
    garbage.TankThermIndex = 111;
    WriteFileBytes(Path("garbage.bin"), RecordBytes(garbage));
    // Counted before the first run and compared after the last. Equal numbers show that none of
    // the bad files caused as much as a single request.
    const std::uint64_t requests = unit->Requests();
    struct Case {
        QString file;
        QString err;
    };
    // The file's size, or the system's words, say why; a file of another
    // size (a data log) is no settings record at all.
    WriteFileBytes(Path("run.txt"), "Start: Tuesday, March 05, 2024 9:07:03\n");
    // The kinds of refusal are a wrong size, a file that cannot be read, and a record of the right
    // size with a value out of range. The log counts 39 bytes: 38 characters and the line end. A
    // settings record is 122 bytes.
    const Case cases[] = {
        {Path("short.bin"), "korvelctl: " + Path("short.bin") +
                                ": not a settings record: it holds 10 bytes, a settings record "
                                "122\n"},
        {Path("run.txt"),
         "korvelctl: " + Path("run.txt") +
             ": not a settings record: it holds 39 bytes, a settings record 122\n"},
        {Path("missing.bin"), "korvelctl: " + Path("missing.bin") +
                                  ": cannot read the parameter file: No such file or directory\n"},
        {dir.path(),
         "korvelctl: " + dir.path() + ": cannot read the parameter file: not a regular file\n"},
        {Path("garbage.bin"), "korvelctl: " + Path("garbage.bin") +
                                  ": the settings were not written to the controller: values out "
                                  "of their ranges:\nkorvelctl: tank thermometer number: 112 "
                                  "(allowed 1…4)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const CtlRun run = RunCtl(OnUnit({"write-settings", c.file}));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(unit->Requests(), requests);
}

TEST_F(KorvelctlTest, UsageErrorsExitWithTwo) {
    // Command lines that must be refused from their arguments alone, from no command at all to
    // options that belong to another command. The files they name are not created by the test: the
    // error has to come before any of them is opened, or the exit code would be 1 and not 2.
    const QStringList cases[] = {
        {},
        {"bogus"},
        {"version", "extra"},
        {"read-settings"},
        {"write-settings", "a.bin", "b.bin"},
        {"--port"},
        {"--port=", "version"},
        {"--baud", "fast", "version"},
        {"--baud", "300", "version"},
        {"--test-data", "monitor"},
        {"version", "--count", "3"},
        {"monitor", "--count", "0"},
        {"monitor", "--count", "-1"},
        {"monitor", "--seconds", "nan"},
        {"monitor", "--tick-ms"},
        {"monitor", "--tick-ms", "0"},
        {"monitor", "--test-data=1"},
        {"monitor", "--unknown"},
        {"export"},
        {"export", "run.txt"},
        {"export", "run.txt", "--csv"},
        {"export", "run.txt", "other.txt", "--csv", "-"},
        {"export", "run.txt", "--csv", "-", "--count", "1"},
        {"monitor", "--csv", "out.csv"},
        {"plot", "run.txt"},
        {"plot", "--png", "out.png"},
        {"plot", "run.txt", "--png", "out.png", "--size", "100"},
        {"plot", "run.txt", "--png", "out.png", "--size", "0x100"},
        {"plot", "run.txt", "--png", "out.png", "--from", "-1"},
        {"plot", "run.txt", "--png", "out.png", "--from", "20", "--to", "10"},
        {"plot", "run.txt", "--png", "out.png", "--graphs", "1,12"},
        {"plot", "run.txt", "--png", "out.png", "--csv", "-"},
        {"export", "run.txt", "--csv", "-", "--png", "out.png"},
        {"plot", "run.txt", "--png", "out.png", "--shift", "10"},
        {"plot", "run.txt", "--png", "out.png", "--reference", "r.txt", "--shift", "ten"},
        {"plot", "run.txt", "--png", "out.png", "--rate-window", "0"},
        {"plot", "run.txt", "--png", "out.png", "--comments"},
        {"report", "run.txt"},
        {"report", "run.txt", "--pdf", "a.pdf", "--html", "a.html"},
        {"report", "run.txt", "--pdf", "a.pdf", "--run", "0"},
        {"report", "run.txt", "--pdf", "a.pdf", "--shift", "10"},
        {"report", "run.txt", "--pdf", "a.pdf", "--png", "a.png"},
        {"plot", "run.txt", "--png", "out.png", "--pdf", "a.pdf"},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CtlRun run = RunCtl(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Standard output stays empty so that a script reading it is not handed an error text as
        // data.
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.startsWith("korvelctl: ")) << run.err.toStdString();
        EXPECT_TRUE(
            run.err.endsWith("\nkorvelctl: more: korvelctl --help or korvelctl COMMAND --help\n"))
            << run.err.toStdString();
        // Together with the start and end checked above this fixes the form: one line for the
        // error, one for the hint.
        EXPECT_EQ(Lines(run.err).size(), 2);
    }
}

TEST_F(KorvelctlTest, HelpDescribesTheCommands) {
    for (const char* option : {"--help", "-h"}) {
        const CtlRun run = RunCtl({option});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(
            run.out.startsWith("Usage: korvelctl [--port DEVICE] [--baud N] [--quiet] COMMAND"));
        // Each command and option must be in the general help with the name of its argument, so
        // one added to the program without a help text can be caught by adding it here.
        for (const char* command : {"version",
                                    "read-settings FILE",
                                    "write-settings FILE",
                                    "commit",
                                    "clear-stop",
                                    "monitor",
                                    "--count N",
                                    "--seconds S",
                                    "--log FILE",
                                    "--test-data",
                                    "--tick-ms MS",
                                    "export LOG --csv OUT",
                                    "plot LOG --png OUT",
                                    "--from S",
                                    "--to S",
                                    "--size WxH",
                                    "--graphs LIST",
                                    "--current N",
                                    "--reference LOG2",
                                    "--shift SECONDS",
                                    "--comments FILE",
                                    "--rate",
                                    "--rate-window S",
                                    "report LOG|FOLDER --pdf|--html|--csv OUT",
                                    "--run N",
                                    "--pdf OUT",
                                    "--html OUT",
                                    "--quiet",
                                    "COMMAND --help"}) {
            EXPECT_TRUE(run.out.contains(command)) << command;
        }
    }
}

// COMMAND --help shows that command alone: its usage, its options and the
// global ones, and touches nothing.
TEST_F(KorvelctlTest, ACommandsHelpShowsThatCommand) {
    // The two lists work together: `shown` holds what belongs to the command or to all commands,
    // `notShown` what belongs to others. The second would fail if the command's help just printed
    // the general one.
    struct Case {
        QStringList arguments;
        const char* usage;
        QStringList shown;
        QStringList notShown;
    };
    // In the last case --port stands before the command and names a device. Asking for help must
    // win over it: the exit code is 0 and no error about the device appears.
    const Case cases[] = {
        {{"monitor", "--help"},
         "Usage: korvelctl [--port DEVICE] [--baud N] [--quiet] monitor [OPTIONS]\n",
         {"Options of monitor:", "--count N", "--tick-ms MS", "--port DEVICE"},
         {"--png", "export LOG"}},
        {{"plot", "-h"},
         "Usage: korvelctl [--port DEVICE] [--baud N] [--quiet] plot LOG --png OUT [OPTIONS]\n",
         {"--current N", "--graphs LIST", "draw the last run"},
         {"--count", "Options of monitor"}},
        {{"--port", "/dev/x", "write-settings", "--help"},
         "Usage: korvelctl [--port DEVICE] [--baud N] [--quiet] write-settings FILE\n",
         {"send a parameter file to the unit", "--quiet"},
         {"Options of", "--csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CtlRun run = RunCtl(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(c.usage))) << run.out.toStdString();
        for (const QString& text : c.shown)
            EXPECT_TRUE(run.out.contains(text)) << text.toStdString();
        for (const QString& text : c.notShown)
            EXPECT_FALSE(run.out.contains(text)) << text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::DefaultFilePath()));
}

// First the stored port is used, then two runs override it, and last the stored values are read
// again.
TEST_F(KorvelctlTest, TheStoredPortIsUsedAndOverridesAreNeverStored) {
    StartUnit();
    {
        SettingsStore store;
        store.WriteString(keys::rs232::kSection, keys::rs232::kDeviceName, device);
        store.WriteInt(keys::rs232::kSection, keys::rs232::kBaudRate, 4800);
    }
    // No --port here: the run can succeed only if korvelctl takes the device from the settings.
    const CtlRun stored = RunCtl({"version"});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();

    // Both values differ from the stored ones where it matters: 19200 against 4800 here, and
    // another device in the next run. Had either run saved its options, the reads at the end would
    // find them.
    const CtlRun overridden = RunCtl({"--port", device, "--baud", "19200", "version"});
    EXPECT_EQ(overridden.exitCode, 0) << overridden.err.toStdString();
    const CtlRun elsewhere = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                                     "--count", "1", "--tick-ms", "10"});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();

    // Opened after the runs, so it reads the file as they left it.
    SettingsStore store;
    EXPECT_EQ(store.ReadInt(keys::rs232::kSection, keys::rs232::kBaudRate), 4800);
    EXPECT_EQ(store.ReadString(keys::rs232::kSection, keys::rs232::kDeviceName), device);
}

TEST_F(KorvelctlTest, StoredValuesAreUsedAndNothingIsAddedToTheStore) {
    {
        // Each key gets a number of its own, so a value that ended up under the wrong key would be
        // noticed.
        SettingsStore store;
        store.WriteInt(keys::settings::kSection, keys::settings::kTimerPeriod, 1);
        store.WriteInt(keys::settings::kSection, keys::settings::kMonRetryNum, 5);
        store.WriteInt(keys::settings::kSection, keys::settings::kMonRetryPauseNum, 7);
        store.WriteInt(keys::settings::kSection, keys::settings::kMaxTime, 1234);
    }
    const CtlRun run = RunCtl({"--port", Path("no-such-device"), "monitor", "--test-data",
                               "--count", "3", "--tick-ms", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    SettingsStore store;
    EXPECT_EQ(store.ReadInt(keys::settings::kSection, keys::settings::kMonRetryNum), 5);
    EXPECT_EQ(store.ReadInt(keys::settings::kSection, keys::settings::kMonRetryPauseNum), 7);
    EXPECT_EQ(store.ReadInt(keys::settings::kSection, keys::settings::kMaxTime), 1234);
    // The program writes the defaults of missing values back; korvelctl, which
    // changes no setting, leaves them out.
    EXPECT_FALSE(store.ReadBinary(keys::settings::kSection, keys::settings::kParams));
    EXPECT_FALSE(store.ReadBinary(keys::settings::kSection, keys::settings::kBlockCurSet));
}

// Two runs in one log, the first with a change of columns, the second with a
// renamed parameter and a bad last line: one CSV, times from the start lines.
TEST_F(KorvelctlTest, ExportWritesTheLogAsCsv) {
    // The log is produced by the program's own writer, so the test covers the way from DataLog to
    // the CSV, with one damaged line added by hand.
    const QString log = Path("run.txt");
    {
        const QDateTime start(QDate(2024, 3, 5), QTime(9, 7, 3));
        // The writer takes the start line's date from this clock. Fixing it makes the dates in the
        // CSV predictable; it has to be released again below, or later code in this process would
        // keep the fixed time.
        platform_clock::SetFixed(start);
        ParamTable table;
        // Entries 0, 1 and 6 are logged: the time, the tank temperature and the tank pressure,
        // which become Время, Тбак and Дбак in the CSV.
        for (int i = 0; i < ParamTable::kCount; ++i)
            table[i].Log = i == 0 || i == 1 || i == 6;
        DataSample sample;
        // Temperatures are held in sixteenths of a degree: 160 comes out as 10, and the -200 of
        // the second run as -12.5.
        sample.TankTemp = 160;
        sample.TankPress = 1.25f;
        sample.TankPwm = 50;
        DataLog writer;
        ASSERT_TRUE(writer.Open(log, table));
        // Times count from the run's first sample, which gets the date of the start line. So 100
        // becomes 09:07:03, 101 becomes 09:07:04 and 103 becomes 09:07:06.
        for (int time : {100, 101}) {
            sample.Time = time;
            ASSERT_TRUE(writer.WriteLogLine(sample));
        }
        // Changes the table while the log is open. WriteLogLine is not given the table, so the
        // writer has to see the change in the one passed to Open, which must therefore live as
        // long as the writer uses it. The new column brings a second header into the run.
        table[8].Log = 1;
        sample.Time = 103;
        ASSERT_TRUE(writer.WriteLogLine(sample));
        ASSERT_TRUE(writer.WriteStopLine());

        // The second run starts an hour later, which gives its row the date 10:07:03 although its
        // sample time is 0.
        platform_clock::SetFixed(start.addSecs(3600));
        ParamTable renamed;
        for (int i = 0; i < ParamTable::kCount; ++i)
            renamed[i].Log = i < 2;
        // A new name means a new column in the CSV beside Тбак, not more values in the old one.
        // The comma in it forces quotes around the name.
        renamed[1].Name = QString::fromUtf8("Куб, верх");
        ASSERT_TRUE(writer.Open(log, renamed, DataLog::Existing::Append));
        sample.Time = 0;
        sample.TankTemp = -200;
        ASSERT_TRUE(writer.WriteLogLine(sample));
        writer.Close();
        platform_clock::Reset();
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("     1\tbad\n");
    }
    const QByteArray logBytes = FileBytes(log);
    // One table for both runs: its columns are all the names met, in the order they first appear.
    // A row leaves empty the columns its run or header did not have.
    const QString csv = QString::fromUtf8(
        "Дата и время,Время,Тбак,Дбак,ШИМ_бак,\"Куб, верх\"\n"
        "2024-03-05T09:07:03,100,10,1.25,,\n"
        "2024-03-05T09:07:04,101,10,1.25,,\n"
        "2024-03-05T09:07:06,103,10,1.25,50,\n"
        "2024-03-05T10:07:03,0,,,,-12.5\n");
    const QString skipped =
        "korvelctl: " + log + ": lines skipped: 1 (wrong number of fields or not a number): 12\n";

    // A skipped line is told on standard error and does not make the export fail, so the CSV on
    // standard output is complete and the exit code is 0.
    const CtlRun toStdout = RunCtl({"export", log, "--csv", "-"});
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_EQ(toStdout.out, csv);
    EXPECT_EQ(toStdout.err, skipped);

    const QString out = Path("run.csv");
    // An existing OUT is replaced without being asked for, unlike the log of monitor, since an
    // export can be made again from its log.
    WriteFileBytes(out, "an older export");
    const CtlRun toFile = RunCtl({"export", log, "--csv", out});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.toStdString();
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.err, skipped);
    EXPECT_EQ(QString::fromUtf8(FileBytes(out)), csv);

    EXPECT_EQ(FileBytes(log), logBytes);
    // Export needs neither the unit nor the settings, and writes none.
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::DefaultFilePath()));
}

TEST_F(KorvelctlTest, ExportRefusesWhatItCannotRead) {
    // As long as a settings record, 122 bytes, to stand for a parameter file given by mistake in
    // place of a log.
    WriteFileBytes(Path("settings.bin"), QByteArray(122, '\x01'));
    WriteFileBytes(Path("run.txt"), "Start: Tuesday, March 05, 2024 9:07:03\nx\n1\n");
    const struct {
        // Each case names the file at fault. Writing the CSV over its own log must be noticed
        // before OUT is opened, because opening it for writing would already empty the log; the
        // check after the loop shows that it is intact.
        QStringList arguments;
        QString err;
    } cases[] = {
        {{"export", Path("missing.txt"), "--csv", "-"},
         "korvelctl: " + Path("missing.txt") + ": cannot open: No such file or directory\n"},
        {{"export", Path("settings.bin"), "--csv", "-"},
         "korvelctl: " + Path("settings.bin") +
             ": not a data log: it does not begin with a start line (\"Start: \" and the "
             "date)\n"},
        {{"export", Path("run.txt"), "--csv", Path("run.txt")},
         "korvelctl: " + Path("run.txt") + ": this is the log itself: give another OUT\n"},
        {{"export", Path("run.txt"), "--csv", Path("no-folder/run.csv")},
         "korvelctl: " + Path("no-folder/run.csv") + ": cannot open: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CtlRun run = RunCtl(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(FileBytes(Path("run.txt")), "Start: Tuesday, March 05, 2024 9:07:03\nx\n1\n");
}

// A header of 300 names is told as a header the reader cannot take, and a
// log from which no sample could be taken exits 1.
TEST_F(KorvelctlTest, AHeaderTooWideIsToldAndNoSampleExitsOne) {
    QByteArrayList names;
    for (int i = 0; i < 300; ++i)
        names << "n" + QByteArray::number(i);
    const QString log = Path("wide.txt");
    WriteFileBytes(log, "Start: Tuesday, March 05, 2024 9:07:03\n" + names.join('\t') + "\n" +
                            "     0\t 10.00\n");
    const CtlRun run = RunCtl({"export", log, "--csv", "-"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.contains(log + ": line 2 is a header of 300 names, more than a run takes "
                                       "(64): the data lines under it are skipped\n"))
        << run.err.toStdString();
    // Two messages are expected: the cause first, and this one last, since it explains the exit
    // code.
    EXPECT_TRUE(run.err.endsWith(log + ": no sample could be taken from it\n"))
        << run.err.toStdString();
}

// The picture itself is compared with the review window's in the window's
// tests; here its size, the choice of samples and the failures.
TEST_F(KorvelctlTest, PlotDrawsTheLogIntoAPng) {
    const QString log = Path("run.txt");
    QByteArray bytes =
        "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";
    // A saw-tooth from 20 to 69 that repeats every 50 samples, so pictures of different time
    // ranges are bound to differ.
    for (int t = 0; t < 200; ++t)
        bytes += QByteArray::number(t) + "\t" + QByteArray::number(20 + t % 50) + "\n";
    bytes.insert(bytes.indexOf("\n5\t") + 1, "bad line\n");  // line 8
    WriteFileBytes(log, bytes);

    const QString png = Path("run.png");
    const CtlRun whole = RunCtl({"plot", log, "--png", png, "--size", "320x200"});
    EXPECT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    EXPECT_EQ(whole.out, "");
    EXPECT_EQ(whole.err, "korvelctl: " + log +
                             ": lines skipped: 1 (wrong number of fields or not a number): 8\n");
    const QImage all(png);
    ASSERT_EQ(all.size(), QSize(320, 200));

    // Through a link, which stays a link to the picture.
    const QString link = Path("link.png");
    ASSERT_TRUE(QFile::link(png, link));
    // Draws ten seconds out of two hundred into the same file, reached through the link. The
    // picture read from `png` must differ from the first, which proves that the target was
    // rewritten.
    const CtlRun part =
        RunCtl({"plot", log, "--png", link, "--size", "320x200", "--from", "50", "--to", "60"});
    EXPECT_EQ(part.exitCode, 0) << part.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(QImage(png), all);
    EXPECT_EQ(FileBytes(log), bytes);

    WriteFileBytes(Path("settings.bin"), QByteArray(122, '\x01'));
    for (const QStringList& arguments :
         {QStringList{"plot", Path("missing.txt"), "--png", png},
          QStringList{"plot", Path("settings.bin"), "--png", png},
          QStringList{"plot", log, "--png", Path("no-folder/run.png")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CtlRun run = RunCtl(arguments);
        EXPECT_EQ(run.exitCode, 1);
        // The file that failed is named: the log, or the picture.
        const QString failed = arguments[1] == log ? arguments[3] : arguments[1];
        EXPECT_TRUE(Lines(run.err).constLast().startsWith("korvelctl: " + failed + ": "))
            << run.err.toStdString();
    }
}

// A full disk (here a file size limit, which korvelctl inherits): the
// export and the picture exit 1 naming the file and the reason, and the
// earlier file stays as it was.
TEST_F(KorvelctlTest, AWriteThatFailsKeepsTheOlderFileAndExitsOne) {
    const QString log = Path("run.txt");
    QByteArray bytes =
        "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";
    for (int t = 0; t < 200; ++t)
        bytes += QByteArray::number(t) + "\t" + QByteArray::number(20 + t % 50) + "\n";
    WriteFileBytes(log, bytes);
    const QString csv = Path("old.csv");
    const QString png = Path("old.png");
    WriteFileBytes(csv, "an older export");
    WriteFileBytes(png, "an older picture");
    const struct {
        QStringList arguments;
        QString file;
        // What the file must still hold afterwards. Empty means that it did not exist before and
        // must not exist after the failure.
        QByteArray kept;
    } cases[] = {
        {{"export", log, "--csv", csv}, csv, "an older export"},
        {{"plot", log, "--png", png, "--size", "320x200"}, png, "an older picture"},
        {{"report", log, "--pdf", png}, png, "an older picture"},
        {{"export", log, "--csv", Path("new.csv")}, Path("new.csv"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CtlRun run;
        {
            // 64 bytes is less than any of these outputs needs. The limit holds for the test
            // process too, so its scope is kept to the run, and the files the test needs are
            // written before.
            const FileSizeLimit full(64);
            ASSERT_TRUE(full.Active());
            run = RunCtl(c.arguments);
        }
        EXPECT_EQ(run.exitCode, 1);
        // The system raises SIGXFSZ when a file grows past the limit, and by default that kills
        // the process. The message and exit code 1 show that korvelctl got the write error instead
        // and reported it.
        EXPECT_TRUE(run.err.endsWith("korvelctl: " + c.file + ": write error: File too large\n"))
            << run.err.toStdString();
        if (c.kept.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.file));
        else
            EXPECT_EQ(FileBytes(c.file), c.kept);
    }
    // The three are the log, the old CSV and the old picture. Hidden files are counted as well,
    // since a temporary file is often given a name with a leading dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << "no temporary file is left: " << QDir(dir.path()).entryList().join(' ').toStdString();
}

TEST_F(KorvelctlTest, PlotOfFewerThanTwoSamplesWritesNothingAndExitsOne) {
    const QString log = Path("run.txt");
    // A good log with a single sample: it can be read, but one point makes no line to draw.
    WriteFileBytes(log, "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\n     7\n");
    const CtlRun run = RunCtl({"plot", log, "--png", Path("one.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.endsWith(log + ": fewer than two samples in the time asked for\n"))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("one.png")));
}

// The report of a run in the locale's language, and the table of a folder of
// logs with one that is none; the numbers themselves are checked in the
// report's own tests.
TEST_F(KorvelctlTest, ReportWritesARunsReportAndAFoldersTable) {
    const QString log = Path("прогон.txt");
    ASSERT_TRUE(run_fixture::WriteLog(log));
    ASSERT_TRUE(run_fixture::WriteComments(Path("Comments.txt")));
    const QString pdf = Path("report.pdf");
    // Extracts the text of the report most recently written to `pdf`. Later runs write to the same
    // path, so it has to be called before the next of them. It needs the pdftotext tool of Poppler
    // on the machine.
    const auto pdfText = [&pdf] {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) is needed";
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    // No --run is given, and "2 из 2" in the text shows that the last of the log's two runs is
    // taken. That run has no stop line, which the report must mention.
    const CtlRun russian = RunCtl({"report", log, "--comments", Path("Comments.txt"), "--pdf", pdf},
                                  20000, QStringLiteral("ru_RU.UTF-8"));
    EXPECT_EQ(russian.exitCode, 0) << russian.err.toStdString();
    EXPECT_EQ(russian.out + russian.err, "");
    const QString ru = pdfText();
    for (const char* words : {"Отчёт о прогоне", "2 из 2", "без строки окончания записи", "Ткол"})
        EXPECT_TRUE(ru.contains(QString::fromUtf8(words))) << words << "\n" << ru.toStdString();

    // Chooses the first run and uses the same log as its reference. The headings turn English, but
    // Головы stays as it is: it is not one of the program's own words.
    const CtlRun english = RunCtl({"report", log, "--run", "1", "--comments", Path("Comments.txt"),
                                   "--reference", log, "--pdf", pdf});
    EXPECT_EQ(english.exitCode, 0) << english.err.toStdString();
    const QString en = pdfText();
    for (const char* words : {"Run report", "1 of 2", "Heat-up", "0:26:00", "Головы", "0:10:00",
                              "Tcol", "99.50", "Reference:"})
        EXPECT_TRUE(en.contains(QString::fromUtf8(words))) << words << "\n" << en.toStdString();

    const CtlRun html = RunCtl({"report", log, "--html", Path("report.html")});
    EXPECT_EQ(html.exitCode, 0) << html.err.toStdString();
    // The picture is embedded in the page as base64 data, so the report is one file that can be
    // moved or sent alone.
    EXPECT_TRUE(FileBytes(Path("report.html")).contains("data:image/png;base64,"));
    // The log has two runs. Asking for a third is an error of the data, not of the command line,
    // so the exit code is 1, and no empty report may be left.
    const CtlRun third = RunCtl({"report", log, "--run", "3", "--pdf", Path("third.pdf")});
    EXPECT_EQ(third.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(Path("third.pdf")));

    const QString folder = Path("season");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("season")));
    ASSERT_TRUE(QFile::copy(log, folder + QStringLiteral("/прогон.txt")));
    ASSERT_TRUE(QFile::copy(Path("Comments.txt"), folder + QStringLiteral("/Comments.txt")));
    // A file that is no log must not stop the table: it causes a warning and gets a row of its
    // own, and the exit code stays 0.
    WriteFileBytes(folder + QStringLiteral("/notes.txt"), "not a log\n");
    const QString csv = Path("season.csv");
    const CtlRun season = RunCtl({"report", folder, "--csv", csv});
    EXPECT_EQ(season.exitCode, 0) << season.err.toStdString();
    EXPECT_TRUE(
        season.err.startsWith("korvelctl: " + folder + "/notes.txt: warning: not a data log"))
        << season.err.toStdString();
    const QStringList rows = Lines(QString::fromUtf8(FileBytes(csv)));
    // The header, two rows for the runs of the log and one for notes.txt. Comments.txt gets no
    // row.
    ASSERT_EQ(rows.size(), 4) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith("File,Run,Start,Duration,Samples,Marks,Fractions"));
    EXPECT_TRUE(rows[3].startsWith("notes.txt,"));
    EXPECT_TRUE(rows.join('\n').contains("09:30:00 Головы; 09:40:00 Тело; 09:55:00 Хвосты"));
    const CtlRun toOutput = RunCtl({"report", folder, "--csv", "-"});
    EXPECT_EQ(toOutput.exitCode, 0);
    EXPECT_EQ(toOutput.out.toUtf8(), FileBytes(csv));
    // A folder is put out as a table, so asking for a PDF of it is refused as a usage error.
    const CtlRun folderPdf = RunCtl({"report", folder, "--pdf", pdf});
    EXPECT_EQ(folderPdf.exitCode, 2);
}

// The reference, the marks and the rates in the picture: the log over itself
// hides its reference exactly, a mark lies at its time's column.
TEST_F(KorvelctlTest, PlotDrawsAReferenceMarksAndRates) {
    const QString log = Path("run.txt");
    QByteArray bytes =
        "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";
    for (int t = 0; t < 200; ++t)
        bytes += QByteArray::number(t) + "\t" + QByteArray::number(20 + t % 50) + "\n";
    WriteFileBytes(log, bytes);
    const QString comments = Path("Comments.txt");
    WriteFileBytes(comments, "Tuesday, March 05, 2024 9:08:43 \xD2\xE5\xEB\xEE\nremark\n");

    // Without the legend, whose title names the reference and the marks.
    auto plot = [&](const QStringList& more, bool legend = false) {
        const QString png = Path("run.png");
        QStringList arguments{"plot", log, "--png", png, "--size", "400x200"};
        if (!legend)
            arguments << "--no-legend";
        const CtlRun run = RunCtl(arguments + more);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QImage(png).convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = plot({});
    // Without a shift the reference lies exactly under the log's own curves, so the pictures must
    // be equal. With the legend they must differ, because its title names the reference.
    EXPECT_EQ(plot({"--reference", log}), plain);
    EXPECT_NE(plot({"--reference", log}, true), plot({}, true));
    // Moved by 30 seconds the reference no longer coincides with the curves, so it must become
    // visible.
    const QImage shifted = plot({"--reference", log, "--shift", "-30"});
    EXPECT_NE(shifted, plain);
    EXPECT_NE(plot({"--rate", "--rate-window", "30"}), plain);

    const QImage marked = plot({"--comments", comments});
    // The colour of a mark's line with full opacity, in the form QImage::pixel returns for this
    // format.
    const QRgb mark = 0xFF8E24AA;
    // 100 s after the start: sample 100 of 200 across 400 columns.
    int rows = 0;
    // The remark at 9:08:43 is 100 seconds after the start at 9:07:03, halfway through 200
    // samples, so in a picture 400 wide it falls on column 200. More than half of that column must
    // have the mark's colour, which leaves room for margins and for curves drawn over it.
    for (int y = 0; y < marked.height(); ++y)
        rows += marked.pixel(200, y) == mark ? 1 : 0;
    EXPECT_GT(rows, marked.height() / 2);
    // The columns beside it must be free of the colour: the line is one pixel wide and stands at
    // exactly this place.
    for (int x : {199, 201})
        for (int y = 0; y < marked.height(); ++y)
            EXPECT_NE(marked.pixel(x, y), mark) << x << "," << y;

    const CtlRun missing =
        RunCtl({"plot", log, "--png", Path("x.png"), "--reference", Path("missing.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    const CtlRun noComments =
        RunCtl({"plot", log, "--png", Path("x.png"), "--comments", Path("missing.txt")});
    EXPECT_EQ(noComments.exitCode, 1);
    EXPECT_TRUE(noComments.err.endsWith("error open " + Path("missing.txt") + "\n"))
        << noComments.err.toStdString();
}

// OUT is written, never replaced by a file of its own: a link keeps pointing
// at its file, and a FIFO (as a device would) gets the CSV through itself.
TEST_F(KorvelctlTest, ExportWritesThroughLinksAndFifos) {
    // Two kinds of OUT that must keep their nature. Writing to a temporary file and renaming it
    // over the name would put a plain file in place of either.
    const QString log = Path("run.txt");
    const QByteArray text =
        "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\n     7\n";
    WriteFileBytes(log, text);
    // The header bytes in the log are Windows-1251 and come out here as UTF-8; the single sample
    // gets the date of the start line.
    const QString csv = QString::fromUtf8("Дата и время,Время\n2024-03-05T09:07:03,7\n");

    const QString target = Path("target.csv");
    const QString link = Path("link.csv");
    WriteFileBytes(target, "older");
    ASSERT_TRUE(QFile::link(target, link));
    const CtlRun linked = RunCtl({"export", log, "--csv", link});
    EXPECT_EQ(linked.exitCode, 0) << linked.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QString::fromUtf8(FileBytes(target)), csv);

    const QString fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // Opened first without waiting for the writer, so that a run that never
    // opens the FIFO fails the test instead of hanging it.
    const int fd = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    QProcess process;
    // Started without waiting, because the test itself must read the FIFO while the child writes.
    // A FIFO holds a limited amount, and a writer blocks once it is full.
    process.start(Korvelctl(), {"export", log, "--csv", fifo});
    QByteArray received;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    bool finished = false;
    while (std::chrono::steady_clock::now() < deadline) {
        char buffer[4096];
        // Does not block: it returns 0 while no writer has the FIFO open and -1 while one has it
        // open without data. Both mean nothing to take at the moment, so they are treated alike.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, n);
            continue;
        }
        // The order matters: the end of the process is noticed below, then the loop reads once
        // more until nothing is left, and only then stops. Stopping as soon as the process ended
        // could lose its last bytes.
        if (finished)
            break;
        // Also serves as the pause between two reads, so the loop does not spin.
        finished = process.waitForFinished(10);
    }
    ::close(fd);
    ASSERT_TRUE(finished) << "korvelctl export did not end";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(received), csv);
    struct stat st {};
    // The name must still belong to a FIFO and not to a regular file put in its place.
    ASSERT_EQ(::stat(fifo.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A secret or a certificate that serve reads is taken from a regular file
// only: a FIFO in its place is refused at once instead of waiting for a
// writer. Every line serve prints carries korvelctl's prefix once.
TEST_F(KorvelctlTest, ServeRefusesAFifoForASecretOrACertificate) {
    // Nobody opens this FIFO for writing, so a plain open for reading would wait without end.
    // RunCtl's shorter deadline of 10 seconds below turns such a wait into a failure.
    const QString fifo = Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString refusal = fifo + ": not a regular file";
    const QString mqtt = QStringLiteral("127.0.0.1:1883");
    // A bad token file or MQTT option ends with 2, a bad certificate with 1. For the broker's
    // certificate a general message is expected instead of the words "not a regular file".
    const struct {
        QStringList options;
        int exitCode;
        QString says;
    } cases[] = {
        {{"--token-file", fifo}, 2, refusal},
        {{"--tls-cert", fifo, "--tls-key", fifo}, 1, refusal},
        {{"--mqtt", mqtt, "--mqtt-user", "u", "--mqtt-password-file", fifo}, 2, "MQTT: " + refusal},
        {{"--mqtt", mqtt, "--mqtt-ca", fifo},
         2,
         "MQTT: " + fifo + ": cannot read the broker's CA certificate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        // Port 0 lets the system pick a free one, so the test cannot collide with another server.
        // Test data spares it a unit.
        const CtlRun run =
            RunCtl(QStringList{"serve", "--test-data", "--http", "127.0.0.1:0"} + c.options, 10000);
        EXPECT_EQ(run.exitCode, c.exitCode);
        const QStringList lines = Lines(run.err);
        // Looks for the whole line among those printed, as serve may print others before or after
        // it.
        EXPECT_TRUE(lines.contains("korvelctl: " + c.says)) << run.err.toStdString();
        for (const QString& line : lines) {
            EXPECT_TRUE(line.startsWith("korvelctl: ")) << line.toStdString();
            // Guards against a message that already carries the prefix being given it a second
            // time on the way out.
            EXPECT_FALSE(line.startsWith("korvelctl: korvelctl")) << line.toStdString();
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace

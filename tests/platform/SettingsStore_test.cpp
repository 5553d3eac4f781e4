#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>

#include <climits>
#include <optional>

namespace {

// The store is generic; these names belong to no section of the program.
constexpr char kSection[] = "Probe";
constexpr char kName[] = "Value";
constexpr char kOther[] = "Other";

// With XDG_CONFIG_HOME unset the first part would be empty and the path would start at the root
// folder.
QString ExpectedPath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/VR5521Kor/Korvel.conf");
}

// A file of its own for each case of a table: the framework caches a file's
// contents by name, size and time, which hand edits within one millisecond
// could outwit.
QString CaseFile(int index) {
    // The tables number their rows from 0; the single tests take 100 and up to keep clear of them.
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/case%1.conf").arg(index);
}

// Writes a store's file by hand, as an operator editing it would.
void WriteFileText(const QString& path, const QByteArray& text) {
    // A failed ASSERT returns from this function only, which is why it must be void; the calling
    // test goes on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    WriteFileBytes(path, text);
}

// Reads the file itself and not through a store, so it shows what has reached the disk.
QByteArray FileText(const QString& path = ExpectedPath()) {
    return FileBytes(path);
}

TEST(SettingsStore, LivesInTheConfigHomeAndCreatesItsFolder) {
    SettingsStore store;
    EXPECT_EQ(store.FilePath(), ExpectedPath());
    // Opening a store must not create the file; the first write does, together with its folder.
    // The test needs a config home in which the default file does not exist yet.
    EXPECT_FALSE(QFile::exists(ExpectedPath()));
    ASSERT_TRUE(store.WriteInt(kSection, kName, 5));
    EXPECT_TRUE(QFile::exists(ExpectedPath()));
}

TEST(SettingsStore, IntegersAsWrittenInTheFile) {
    struct Case {
        QByteArray line;  // the value as it stands in the file; empty: no line
        int expected;
        bool missing;
    };
    // A value counts only if the whole of it is a decimal number in the range of int. 2147483647
    // is read, while one more is missing and neither clamped nor wrapped; 12abc and 1.5 are not
    // read in part. The last row gives its length, 12, so that the NUL and what follows it get
    // into the file.
    const Case cases[] = {
        {{}, -1, true},
        {"Value=-1", -1, false},
        {"Value=0", 0, false},
        {"Value=9600", 9600, false},
        {"Value=-7", -7, false},
        {"Value=  42  ", 42, false},
        {"Value=2147483647", INT_MAX, false},
        {"Value=-2147483648", INT_MIN, false},
        {"Value=2147483648", -1, true},
        {"Value=-2147483649", -1, true},
        {"Value=99999999999999999999", -1, true},
        {"Value=", -1, true},
        {"Value=abc", -1, true},
        {"Value=12abc", -1, true},
        {"Value=1.5", -1, true},
        {"Value=0x10", -1, true},
        {"Value=1, 2", -1, true},
        {"Value=@ByteArray(\\x1\\x2)", -1, true},
        {QByteArray("Value=5\0junk", 12), -1, true},  // never read up to the NUL only
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.isEmpty() ? std::string("(absent)") : c.line.toStdString());
        // The second key keeps the section there, so the row without a line tests a missing value
        // and not a missing section.
        QByteArray text = "[Probe]\nOther=1\n";
        if (!c.line.isEmpty())
            text += c.line + "\n";
        const QString path = CaseFile(index++);
        WriteFileText(path, text);
        SettingsStore store(path);
        // Without a marker of its own the call uses -1, so this result alone cannot tell a stored
        // -1 from a missing value.
        EXPECT_EQ(store.ReadInt(kSection, kName), c.expected);
        // A missing value gives the caller's marker; a stored -1 is itself.
        EXPECT_EQ(store.ReadInt(kSection, kName, 77), c.missing ? 77 : c.expected);
    }
}

TEST(SettingsStore, ValuesOfAnotherTypeReadAsMissingIntegers) {
    SettingsStore store;
    ASSERT_TRUE(store.WriteBinary(kSection, kName, QByteArray("\x01\x02\x03", 3)));
    ASSERT_TRUE(store.WriteString(kSection, kOther, QStringLiteral("COM1")));
    EXPECT_EQ(store.ReadInt(kSection, kName), -1);
    EXPECT_EQ(store.ReadInt(kSection, kOther), -1);
    // The same after the file is read afresh.
    SettingsStore fresh(ExpectedPath());
    EXPECT_EQ(fresh.ReadInt(kSection, kName), -1);
    EXPECT_EQ(fresh.ReadInt(kSection, kOther), -1);
}

TEST(SettingsStore, ReadIntOrDefaultWritesTheDefaultBack) {
    struct Case {
        const char* line;
        int expected;
        bool rewritten;
    };
    // Unlike ReadInt, this call takes a stored -1 for a missing value and replaces it. 4294967296
    // is 2 to the power of 32 and would become 0 if cut to 32 bits; it must give the default
    // instead.
    const Case cases[] = {
        {nullptr, 33, true},
        {"Value=-1", 33, true},
        {"Value=word", 33, true},
        {"Value=@ByteArray(xyz)", 33, true},
        {"Value=4294967296", 33, true},
        {"Value=8", 8, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "(absent)");
        QByteArray text = "[Probe]\n";
        if (c.line)
            text += QByteArray(c.line) + "\n";
        const QString path = CaseFile(index++);
        WriteFileText(path, text);
        {
            // The store is gone before the file is looked at, so the default must have been saved
            // by then.
            SettingsStore store(path);
            EXPECT_EQ(store.ReadIntOrDefault(kSection, kName, 33), c.expected);
        }
        EXPECT_EQ(FileText(path).contains("Value=33"), c.rewritten) << FileText(path).constData();
        SettingsStore again(path);
        EXPECT_EQ(again.ReadInt(kSection, kName), c.expected);
    }
}

TEST(SettingsStore, BinaryValuesRoundTripWithTheirExactBytes) {
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    // Lengths are given where a zero byte would end the literal: the second value is one zero byte
    // and not an empty array. The third looks like a section with a key and must come back as
    // data. The fourth ends with an equals sign, a backslash and a quote, which mean something in
    // an ini file.
    const QByteArray values[] = {
        QByteArray(),
        QByteArray("\x00", 1),
        QByteArray("[Probe]\nValue=1\n", 16),
        QByteArray("\xFF\xFF\x00\x3D\x5C\x22", 6),
        all,
        QByteArray(122, '\x5A'),
    };
    for (const QByteArray& v : values) {
        SCOPED_TRACE(v.toHex().left(64).constData());
        {
            SettingsStore store;
            ASSERT_TRUE(store.WriteBinary(kSection, kName, v));
            // Compared as an optional, so an empty array must come back as a value that is present
            // and not as nothing.
            EXPECT_EQ(store.ReadBinary(kSection, kName), std::optional<QByteArray>(v));
        }
        // Any stored size comes back as it is; checking it is the caller's job.
        SettingsStore fresh;
        const auto read = fresh.ReadBinary(kSection, kName);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, v);
    }
}

TEST(SettingsStore, BinaryReadOfAnAbsentOrNonBinaryValue) {
    // Both values are plain text in the file. ReadBinary must refuse them and not hand out their
    // characters as bytes.
    WriteFileText(ExpectedPath(), "[Probe]\nValue=12\nOther=text\n");
    SettingsStore store;
    EXPECT_FALSE(store.ReadBinary(kSection, "Absent").has_value());
    EXPECT_FALSE(store.ReadBinary(kSection, kName).has_value());
    EXPECT_FALSE(store.ReadBinary(kSection, kOther).has_value());
}

TEST(SettingsStore, StringsRoundTrip) {
    const QString values[] = {
        QString(),
        QStringLiteral("/dev/ttyUSB0"),
        QStringLiteral("/dev/serial/by-id/usb-Adapter_A1,2-if00-port0"),
        QStringLiteral("  padded  "),
        QStringLiteral("@ByteArray(not binary)"),
        QStringLiteral("42"),
        QStringLiteral("Порт \"блока\"; = [x]"),
        // The framework writes DEL as it is, where a hand-edited file had "\x7f".
        QStringLiteral("rub\x7Fout"),
    };
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        {
            SettingsStore store;
            ASSERT_TRUE(store.WriteString(kSection, kName, v));
        }
        SettingsStore fresh;
        EXPECT_EQ(fresh.ReadString(kSection, kName), std::optional<QString>(v));
        EXPECT_FALSE(fresh.ReadBinary(kSection, kName).has_value());
    }
    SettingsStore store;
    EXPECT_FALSE(store.ReadString(kSection, "Absent").has_value());
    ASSERT_TRUE(store.WriteBinary(kSection, kOther, QByteArray("ab")));
    EXPECT_FALSE(store.ReadString(kSection, kOther).has_value());
}

TEST(SettingsStore, EveryWriteReachesTheFileAtOnce) {
    SettingsStore writer;
    // Opened before the first write and never reopened, so it has to see the later changes made
    // through the other store.
    SettingsStore reader;
    ASSERT_TRUE(writer.WriteInt(kSection, kName, 1234));
    EXPECT_TRUE(FileText().contains("Value=1234")) << FileText().constData();
    EXPECT_EQ(reader.ReadInt(kSection, kName), 1234);

    ASSERT_TRUE(writer.WriteString(kSection, kOther, QStringLiteral("/dev/ttyS3")));
    EXPECT_TRUE(FileText().contains("/dev/ttyS3"));
    EXPECT_EQ(reader.ReadString(kSection, kOther), std::optional<QString>("/dev/ttyS3"));

    // Replaces the integer under the same name, so a write may also change the type of a value.
    ASSERT_TRUE(writer.WriteBinary(kSection, kName, QByteArray("\x01\x02", 2)));
    EXPECT_TRUE(FileText().contains("@ByteArray("));
    EXPECT_EQ(reader.ReadBinary(kSection, kName), std::optional<QByteArray>("\x01\x02"));
}

}  // namespace

namespace {

// A store writing only what it changes cannot undo another program's change.
TEST(SettingsStore, WritingAValueAsItIsLeavesAnotherProgramsChangeAlone) {
    SettingsStore window(CaseFile(100));
    ASSERT_TRUE(window.WriteInt(kSection, kName, 1));
    // Another program (stores in one process share the file's cache) changes it.
    const QByteArray changed("[Probe]\nValue=2\nOther=9\n");
    WriteFileText(CaseFile(100), changed);

    // The store still holds the 1 it wrote, so this write changes nothing from its point of view.
    // It reports success but must leave the file alone, both the 2 and the key the other program
    // added.
    EXPECT_TRUE(window.WriteInt(kSection, kName, 1));  // as the window still has it
    EXPECT_EQ(FileText(CaseFile(100)), changed);
}

TEST(SettingsStore, AFileThatCannotBeParsedIsSetAsideAndTheStoreStartsEmpty) {
    const QString path = CaseFile(101);
    // The length is given because the first byte is zero; without it the array would be empty. The
    // section header has no closing bracket, and the 7 below it must not be read.
    QByteArray junk("\x00\xff\xfe\x01 not settings\n[Probe\nValue=7\n", 33);
    WriteFileText(path, junk);

    SettingsStore store(path);
    EXPECT_TRUE(store.OpenProblem().contains(path)) << store.OpenProblem().toStdString();
    EXPECT_EQ(store.ReadInt(kSection, kName), -1);
    const QStringList aside =
        QDir(QFileInfo(path).absolutePath())
            .entryList({QFileInfo(path).fileName() + QStringLiteral(".broken-*")});
    // Exactly one, so the folder must hold no such file from an earlier run. The check is fatal
    // because aside[0] is used below.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(store.OpenProblem().contains(aside[0]));
    // Setting the file aside must keep its bytes, so that nothing the operator had in it is lost.
    EXPECT_EQ(FileBytes(QFileInfo(path).absolutePath() + '/' + aside[0]), junk);

    ASSERT_TRUE(store.WriteInt(kSection, kName, 5));
    EXPECT_FALSE(FileText(path).contains("not settings"));
}

// The framework's parser takes almost any bytes; random bytes or plain notes
// are no settings, and a write must not keep them.
TEST(SettingsStore, RandomBytesOrTextThatIsNoSettingsIsSetAside) {
    std::mt19937 random(20);
    QByteArray noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() & 0xFF);
    const QByteArray cases[] = {noise, "just some notes\nabout the column\n"};
    int number = 110;
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(number);
        const QString path = CaseFile(number++);
        WriteFileText(path, bytes);
        SettingsStore store(path);
        EXPECT_TRUE(store.OpenProblem().contains(QStringLiteral("повреждён")))
            << store.OpenProblem().toStdString();
        ASSERT_TRUE(store.WriteInt(kSection, kName, 5));
        EXPECT_FALSE(FileBytes(path).contains(bytes.left(8)));
    }

    // A file as the program writes it, with a comment and blank lines, is kept.
    const QString good = CaseFile(number);
    WriteFileText(good, "; written by hand\n\n[Settings]\nTimerPeriod=3\n\n");
    SettingsStore store(good);
    EXPECT_TRUE(store.OpenProblem().isEmpty()) << store.OpenProblem().toStdString();
    EXPECT_EQ(store.ReadInt("Settings", "TimerPeriod"), 3);
}

TEST(SettingsStore, ADirectoryInThePlaceOfTheFileIsReportedAndNeverWritten) {
    const QString path = CaseFile(102);
    ASSERT_TRUE(QDir().mkpath(path));
    SettingsStore store(path);
    int failures = 0;
    store.SetWriteFailureHandler([&](const QString&) { ++failures; });
    EXPECT_TRUE(store.OpenProblem().contains(path));
    // The default is still returned although it cannot be written back.
    EXPECT_EQ(store.ReadIntOrDefault(kSection, kName, 3), 3);
    EXPECT_FALSE(store.WriteInt(kSection, kOther, 4));
    EXPECT_EQ(failures, 0);  // the opening has said it already
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A device in the file's place (a link to one, say) is neither read nor
// replaced by a renamed file.
TEST(SettingsStore, ADeviceInThePlaceOfTheFileIsNeverReplaced) {
    const QString path = CaseFile(104);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Fails if the name is already taken, so the path must be free when the test starts.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.OpenProblem().contains(path));
        EXPECT_FALSE(store.WriteInt(kSection, kName, 1));
    }
    // Looked at after the store is gone, so a save made on closing would show too. The next check
    // makes sure that the device itself was not replaced by a plain file.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
}

TEST(SettingsStore, TheFirstFailedWriteIsToldOnce) {
    // A plain file in the place of the parent folder makes the write fail whatever rights the user
    // has, which a read-only folder would not do for root.
    const QString blocker = CaseFile(103);
    WriteFileText(blocker, "a plain file where a folder should be");
    SettingsStore store(blocker + QStringLiteral("/Korvel.conf"));
    // A file that does not exist yet is no problem on opening; the trouble shows at the first
    // write.
    EXPECT_TRUE(store.OpenProblem().isEmpty());
    QStringList told;
    store.SetWriteFailureHandler([&](const QString& message) { told << message; });
    EXPECT_FALSE(store.WriteInt(kSection, kName, 1));
    EXPECT_FALSE(store.WriteInt(kSection, kOther, 2));
    // Two writes failed but one message came. The check is fatal because told[0] is read next.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(blocker));
}

// A write that failed before the handler was installed is told when it is.
TEST(SettingsStore, AFailureBeforeTheHandlerIsToldWhenItComes) {
    const QString blocker = CaseFile(105);
    WriteFileText(blocker, "a plain file where a folder should be");
    SettingsStore store(blocker + QStringLiteral("/Korvel.conf"));
    EXPECT_FALSE(store.WriteInt(kSection, kName, 1));
    QStringList told;
    store.SetWriteFailureHandler([&](const QString& message) { told << message; });
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Не удаётся записать файл настроек")));
}

}  // namespace

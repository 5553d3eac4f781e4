/*
 * Runs param_file::Save and Load on real files in a temporary folder that is new for each test. A
 * test prepares a target, such as an older file, a link, a FIFO or a protected folder, makes the
 * call and compares the Status, the bytes on disk and often the folder's entries. A failed load
 * must leave the caller's record as it was, and a failed save the old file. Tests that narrow a
 * folder's mode or a process limit put it back before they check results.
 */
#include "app/ParamFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <numeric>

namespace {

using param_file::Status;

// The bytes count up and wrap after 255: over the 122 bytes of a record, Counting(200) runs from
// 200 to 255 and then from 0 to 65. Neighbouring bytes differ, so a shifted or missing byte shows.
BlockSettingsRecord Counting(std::uint8_t first) {
    BlockSettingsRecord record{};
    std::iota(record.begin(), record.end(), first);
    return record;
}

QByteArray Bytes(const BlockSettingsRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

class ParamFile : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Returns void because the ASSERT macros compile only in functions that do.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(bytes.size(), file.write(bytes));
    }
    // The marker text keeps a file that cannot be opened apart from an empty one.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }
    // Everything in the folder, hidden files included, so that a temporary
    // file left behind shows.
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(ParamFile, SavedRecordLoadsBackAndIsTheWholeFile) {
    const QString path = Path("params.bin");
    ASSERT_EQ(Status::Ok, param_file::Save(path, Counting(1)));
    // The file is the bare record, so a header, length or checksum added to the format fails this
    // line.
    EXPECT_EQ(Bytes(Counting(1)), ReadFile(path));
    EXPECT_EQ(QStringList{"params.bin"}, Entries());

    BlockSettingsRecord loaded{};
    ASSERT_EQ(Status::Ok, param_file::Load(path, loaded));
    EXPECT_EQ(Counting(1), loaded);
}

TEST_F(ParamFile, SaveReplacesAnOlderFileKeepingItsMode) {
    const QString path = Path("params.bin");
    // Longer than a record, so a tail of old bytes would show if the new ones were written over
    // the start.
    WriteFile(path, QByteArray(500, 'x'));
    // Set with chmod, which the umask does not alter.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0640));

    ASSERT_EQ(Status::Ok, param_file::Save(path, Counting(7)));

    EXPECT_EQ(Bytes(Counting(7)), ReadFile(path));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(QStringList{"params.bin"}, Entries());
}

TEST_F(ParamFile, LoadTakesTheFirst122BytesAndRefusesFewer) {
    struct Case {
        int size;
        Status status;
    };
    const Case cases[] = {{0, Status::ReadFailed},   {10, Status::ReadFailed},
                          {121, Status::ReadFailed}, {122, Status::Ok},
                          {123, Status::Ok},         {4096, Status::Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray content(c.size, '\0');
        // The first 122 bytes run from 3 to 124 and so equal Counting(3); what follows in longer
        // files must be ignored.
        std::iota(content.begin(), content.end(), char(3));
        const QString path = Path(QString("f%1.bin").arg(c.size));
        WriteFile(path, content);

        // Filled with a different pattern beforehand, so that a refused load that had already
        // stored some bytes would be noticed.
        BlockSettingsRecord record = Counting(200);
        EXPECT_EQ(c.status, param_file::Load(path, record));
        EXPECT_EQ(c.status == Status::Ok ? Counting(3) : Counting(200), record);
    }
}

TEST_F(ParamFile, MissingFileOrFolderIsAnOpenFailure) {
    BlockSettingsRecord record = Counting(9);
    EXPECT_EQ(Status::OpenFailed, param_file::Load(Path("absent.bin"), record));
    EXPECT_EQ(Counting(9), record);
    // Save does not create missing folders.
    EXPECT_EQ(Status::OpenFailed, param_file::Save(Path("no/such/folder/p.bin"), record));
}

// A FIFO or a device is neither waited on nor replaced by a regular file.
TEST_F(ParamFile, FifoAndDeviceTargetsAreRefusedWithoutBlocking) {
    const QString fifo = Path("pipe.bin");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    BlockSettingsRecord record = Counting(1);

    // By default, opening a FIFO for reading waits for a writer, and /dev/zero never runs out of
    // bytes, so Load cannot rely on a short read to turn these away.
    for (const QString& path : {fifo, QString("/dev/null"), QString("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Status::OpenFailed, param_file::Load(path, record));
        EXPECT_EQ(Counting(1), record);
        EXPECT_EQ(Status::OpenFailed, param_file::Save(path, record));
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(fifo).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // This matters most under root, who has the right to put a regular file in place of the
    // device.
    ASSERT_EQ(0, ::stat("/dev/null", &st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(ParamFile, SaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = Path("real/params.bin");
    WriteFile(real, QByteArray(122, 'o'));
    const QString first = Path("first.bin");
    const QString second = Path("second.bin");
    // The link stores this relative path, which is resolved from the link's own folder. `second`
    // points to `first`, so Save has two links to follow.
    ASSERT_TRUE(QFile::link("real/params.bin", first));
    ASSERT_TRUE(QFile::link("first.bin", second));

    ASSERT_EQ(Status::Ok, param_file::Save(second, Counting(5)));

    EXPECT_EQ(Bytes(Counting(5)), ReadFile(real));
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    // Looks beside the real file, where a temporary file for the replacement could be left.
    EXPECT_EQ(QStringList{"params.bin"},
              QDir(Path("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(ParamFile, WriteProtectedFileIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anything";
    const QString path = Path("locked.bin");
    WriteFile(path, QByteArray(122, 'o'));
    // The folder stays writable, so the system would allow renaming a new file over this one; the
    // refusal has to come from the file's own mode.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));

    EXPECT_EQ(Status::OpenFailed, param_file::Save(path, Counting(1)));
    EXPECT_EQ(QByteArray(122, 'o'), ReadFile(path));
}

TEST_F(ParamFile, SaveIntoAReadOnlyFolderLeavesTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anything";
    const QString path = Path("params.bin");
    WriteFile(path, Bytes(Counting(40)));
    const QByteArray folder = QFile::encodeName(dir.path());
    // The file itself may still be written, but no new entry can be created beside it.
    ASSERT_EQ(0, ::chmod(folder.constData(), 0555));

    // The status is kept and checked later, so that the folder is writable again before an
    // assertion can fail and before QTemporaryDir has to remove it.
    const Status status = param_file::Save(path, Counting(1));
    ::chmod(folder.constData(), 0755);

    EXPECT_EQ(Status::OpenFailed, status);
    EXPECT_EQ(Bytes(Counting(40)), ReadFile(path));
}

// The disk fills up after part of the record: the file size limit makes the
// second write fail, as a full disk would.
TEST_F(ParamFile, SaveFailingHalfWayLeavesTheOldFileIntactAndNoLeftovers) {
    const QString path = Path("params.bin");
    WriteFile(path, Bytes(Counting(40)));

    struct rlimit old {};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
    // Passing the size limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // 60 of the 122 bytes fit. Only the soft limit is lowered, since an ordinary user could not
    // raise the hard one again.
    small.rlim_cur = 60;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    // The limit holds for the whole process, test output to a file included, so it is lifted
    // before anything is checked.
    const Status status = param_file::Save(path, Counting(1));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(Status::WriteFailed, status);
    EXPECT_EQ(Bytes(Counting(40)), ReadFile(path));
    EXPECT_EQ(QStringList{"params.bin"}, Entries());
}

}  // namespace

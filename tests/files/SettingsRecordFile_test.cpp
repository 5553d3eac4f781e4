/*
 * Checks saving and loading of a 122-byte settings record as a bare file. The tests set up a
 * temporary folder, call Save or Load, then look at the status, the file's bytes and the names
 * left in the folder. A failed save must leave the old file as it was and no temporary file beside
 * it, and a failed load must leave the caller's record alone. Cases that depend on file modes go
 * through AsUnprivilegedUser, because root would pass them by.
 */
#include "files/SettingsRecordFile.h"

#include "model/SettingsRecord.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <numeric>
#include <optional>

namespace {

using settings_record_file::Status;

// Gives each byte a value that depends on its place, so shifted or missing bytes show. Counting(1)
// runs from 1 to 122; Counting(200) wraps after 255 and ends at 65.
BlockSettingsRecord Counting(std::uint8_t first) {
    BlockSettingsRecord record{};
    std::iota(record.begin(), record.end(), first);
    return record;
}

// Runs `save` as a user without privileges. Root is not held back by file
// modes, so when the tests run as root the save runs in a child process that
// has become the unprivileged user, after `folder` and its files were handed
// to that user. Empty when that user cannot be taken on.
std::optional<Status> AsUnprivilegedUser(const QString& folder,
                                         const std::function<Status()>& save) {
    if (::geteuid() != 0)
        return save();
    constexpr uid_t kNobody = 65534;
    // Exit code of a child that could not change user. The save's Status travels back the same
    // way, so no Status may have this value or exceed 255.
    constexpr int kNoUser = 100;
    for (const QString& entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // lchown changes a link itself and not the file it points to. Only the folder's direct
        // entries are handed over, not what lies in subfolders.
        if (::lchown(QFile::encodeName(QDir(folder).filePath(entry)).constData(), kNobody,
                     kNobody) != 0)
            return std::nullopt;
    }
    if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // The order matters: once setuid has given up root, the groups could no longer be changed.
        // The child leaves by _exit so that it neither runs the parent's exit handlers nor goes on
        // with the tests.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kNoUser);
        ::_exit(static_cast<int>(save()));
    }
    int wstatus = 0;
    // A child killed by a signal has no exit code to read, so it also counts as no result.
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus) ||
        WEXITSTATUS(wstatus) == kNoUser)
        return std::nullopt;
    return static_cast<Status>(WEXITSTATUS(wstatus));
}

class SettingsRecordFile : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Everything in the folder, hidden files included, so that a temporary
    // file left behind shows.
    QStringList Entries() const {
        // QDir::System is needed for FIFOs and for links that lead to no file, such as those in
        // the loop test. Sorting by name makes the lists comparable.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(SettingsRecordFile, SavedRecordLoadsBackAndIsTheWholeFile) {
    const QString path = Path("params.bin");
    ASSERT_EQ(Status::Ok, settings_record_file::Save(path, Counting(1)));
    EXPECT_EQ(RecordBytes(Counting(1)), FileBytes(path));
    EXPECT_EQ(QStringList{"params.bin"}, Entries());

    BlockSettingsRecord loaded{};
    ASSERT_EQ(Status::Ok, settings_record_file::Load(path, loaded));
    EXPECT_EQ(Counting(1), loaded);
}

TEST_F(SettingsRecordFile, SaveReplacesAnOlderFileKeepingItsMode) {
    const QString path = Path("params.bin");
    // Longer than a record, so bytes of the old file left behind the new ones would show.
    WriteFileBytes(path, QByteArray(500, 'x'));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0640));

    ASSERT_EQ(Status::Ok, settings_record_file::Save(path, Counting(7)));

    EXPECT_EQ(RecordBytes(Counting(7)), FileBytes(path));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(path).constData(), &st));
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(0640u, st.st_mode & 07777);
    EXPECT_EQ(QStringList{"params.bin"}, Entries());
}

TEST_F(SettingsRecordFile, LoadTakesTheFirst122BytesAndRefusesFewer) {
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
        // The first 122 bytes run from 3 to 124, which is Counting(3). What follows them in the
        // longer files must be ignored.
        std::iota(content.begin(), content.end(), char(3));
        const QString path = Path(QString("f%1.bin").arg(c.size));
        WriteFileBytes(path, content);

        // Differs from the file's content in every byte, so a refused load that had copied even
        // part of the file would be noticed.
        BlockSettingsRecord record = Counting(200);
        EXPECT_EQ(c.status, settings_record_file::Load(path, record));
        EXPECT_EQ(c.status == Status::Ok ? Counting(3) : Counting(200), record);
    }
}

TEST_F(SettingsRecordFile, MissingFileOrFolderIsAnOpenFailure) {
    BlockSettingsRecord record = Counting(9);
    EXPECT_EQ(Status::OpenFailed, settings_record_file::Load(Path("absent.bin"), record));
    EXPECT_EQ(Counting(9), record);
    EXPECT_EQ(Status::OpenFailed, settings_record_file::Save(Path("no/such/folder/p.bin"), record));
}

// A FIFO or a device is neither waited on nor replaced by a regular file.
TEST_F(SettingsRecordFile, FifoAndDeviceTargetsAreRefusedWithoutBlocking) {
    const QString fifo = Path("pipe.bin");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    BlockSettingsRecord record = Counting(1);

    // /dev/zero could supply 122 bytes and /dev/null none, yet both must give OpenFailed: the kind
    // of file decides, before anything is read. The calls run on the test's own thread, so one
    // that waited on the FIFO would hang the test.
    for (const QString& path : {fifo, QString("/dev/null"), QString("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Status::OpenFailed, settings_record_file::Load(path, record));
        EXPECT_EQ(Counting(1), record);
        EXPECT_EQ(Status::OpenFailed, settings_record_file::Save(path, record));
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(fifo).constData(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(0, ::stat("/dev/null", &st));
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(SettingsRecordFile, SaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = Path("real/params.bin");
    WriteFileBytes(real, QByteArray(122, 'o'));
    const QString first = Path("first.bin");
    const QString second = Path("second.bin");
    ASSERT_TRUE(QFile::link("real/params.bin", first));
    // A link to a link: second.bin leads to first.bin and that to real/params.bin. Both targets
    // are relative to the folder that holds the link.
    ASSERT_TRUE(QFile::link("first.bin", second));

    ASSERT_EQ(Status::Ok, settings_record_file::Save(second, Counting(5)));

    EXPECT_EQ(RecordBytes(Counting(5)), FileBytes(real));
    EXPECT_TRUE(QFileInfo(first).isSymLink());
    EXPECT_TRUE(QFileInfo(second).isSymLink());
    EXPECT_EQ(QStringList{"params.bin"},
              QDir(Path("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(SettingsRecordFile, WriteProtectedFileIsNotReplaced) {
    const QString path = Path("locked.bin");
    WriteFileBytes(path, QByteArray(122, 'o'));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));

    const auto free = AsUnprivilegedUser(
        dir.path(), [&] { return settings_record_file::Save(Path("free.bin"), Counting(1)); });
    if (!free)
        GTEST_SKIP() << "no unprivileged user to run as";
    // The same user may save beside it, so the mode is what stops the save.
    ASSERT_EQ(Status::Ok, *free);
    // An empty result compares unequal to OpenFailed, so a failure to change user here would fail
    // the test and not pass unseen.
    EXPECT_EQ(Status::OpenFailed, AsUnprivilegedUser(dir.path(), [&] {
                  return settings_record_file::Save(path, Counting(1));
              }));
    EXPECT_EQ(QByteArray(122, 'o'), FileBytes(path));
}

TEST_F(SettingsRecordFile, SaveIntoAReadOnlyFolderLeavesTheOldFile) {
    const QString path = Path("params.bin");
    WriteFileBytes(path, RecordBytes(Counting(40)));
    const auto before = AsUnprivilegedUser(
        dir.path(), [&] { return settings_record_file::Save(Path("free.bin"), Counting(1)); });
    if (!before)
        GTEST_SKIP() << "no unprivileged user to run as";
    ASSERT_EQ(Status::Ok, *before);

    const QByteArray folder = QFile::encodeName(dir.path());
    // Mode 0555 forbids adding files to the folder. The mode is put back before the checks, so
    // that the temporary folder can be removed whatever they find.
    ASSERT_EQ(0, ::chmod(folder.constData(), 0555));
    const auto status = AsUnprivilegedUser(
        dir.path(), [&] { return settings_record_file::Save(path, Counting(1)); });
    ::chmod(folder.constData(), 0755);

    EXPECT_EQ(Status::OpenFailed, status);
    EXPECT_EQ(RecordBytes(Counting(40)), FileBytes(path));
    EXPECT_EQ((QStringList{"free.bin", "params.bin"}), Entries());
}

// A loop of links names no file: refused, and neither link is replaced.
TEST_F(SettingsRecordFile, LoopOfLinksIsRefused) {
    // b.bin does not exist yet, which is no obstacle: a link may name a missing file.
    ASSERT_TRUE(QFile::link("b.bin", Path("a.bin")));
    ASSERT_TRUE(QFile::link("a.bin", Path("b.bin")));
    BlockSettingsRecord record = Counting(1);

    EXPECT_EQ(Status::OpenFailed, settings_record_file::Save(Path("a.bin"), record));
    EXPECT_EQ(Status::OpenFailed, settings_record_file::Load(Path("a.bin"), record));
    EXPECT_EQ(Counting(1), record);
    EXPECT_TRUE(QFileInfo(Path("a.bin")).isSymLink());
    EXPECT_TRUE(QFileInfo(Path("b.bin")).isSymLink());
    EXPECT_EQ((QStringList{"a.bin", "b.bin"}), Entries());
}

// The disk fills up after part of the record: the file size limit makes the
// second write fail, as a full disk would.
TEST_F(SettingsRecordFile, SaveFailingHalfWayLeavesTheOldFileIntactAndNoLeftovers) {
    const QString path = Path("params.bin");
    WriteFileBytes(path, RecordBytes(Counting(40)));

    Status status;
    {
        // 60 of the record's 122 bytes fit. The old file is already longer than the limit, but the
        // limit only stops writing, so it stays whole. The block lifts the limit before the
        // results are checked.
        FileSizeLimit limit(60);
        ASSERT_TRUE(limit.Active());
        status = settings_record_file::Save(path, Counting(1));
    }

    EXPECT_EQ(Status::WriteFailed, status);
    EXPECT_EQ(RecordBytes(Counting(40)), FileBytes(path));
    EXPECT_EQ(QStringList{"params.bin"}, Entries());
}

}  // namespace

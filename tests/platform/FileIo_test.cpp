/*
 * Exercises the file_io functions against real files, pipes and special files, checking both the
 * reported result and what is left on disk. FileIoTest gives each test its own temporary folder
 * and helpers to list it and read modes. AlarmStorm interrupts system calls with a timer signal,
 * and FileSizeLimit makes a write fail partway. A Failure tests as true when something went wrong,
 * and then carries the stage, the errno value and a readable reason.
 */
#include "platform/FileIo.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace {

using file_io::Failure;

class FileIoTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Native(const QString& name) const { return QFile::encodeName(Path(name)); }
    // Hidden and System are included so that a leftover dot-named temporary file or a FIFO shows
    // up; the tests compare this list exactly to prove that nothing extra remains.
    QStringList Entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // stat follows links, so a link reports its target's mode. The result still holds the file
    // type bits, which S_ISFIFO needs and permission checks must mask off.
    mode_t ModeOf(const QString& name) const {
        struct stat st {};
        EXPECT_EQ(::stat(Native(name).constData(), &st), 0);
        return st.st_mode;
    }

    QTemporaryDir dir;
};

// Atomic because the handler may interrupt the code at any point, between the reset and the final
// check.
std::atomic<int> alarms{0};

void CountAlarm(int) {
    alarms.fetch_add(1, std::memory_order_relaxed);
}

// Signals every 200 µs, without SA_RESTART, so that a long write into a pipe
// is cut short or interrupted again and again while this lives.
class AlarmStorm {
public:
    // The handler goes in before the timer starts, because the default action of SIGALRM ends the
    // process. The zeroed action leaves sa_flags without SA_RESTART.
    AlarmStorm() {
        struct sigaction action {};
        action.sa_handler = CountAlarm;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &old_);
        const itimerval every{{0, 200}, {0, 200}};
        ::setitimer(ITIMER_REAL, &every, nullptr);
    }
    // Undone in reverse order: the timer stops first, so that no alarm it raises later meets the
    // restored handler.
    ~AlarmStorm() {
        const itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &old_, nullptr);
    }
    // A copy's destructor would stop the timer while the first object still relies on it.
    AlarmStorm(const AlarmStorm&) = delete;
    AlarmStorm& operator=(const AlarmStorm&) = delete;

private:
    struct sigaction old_ {};
};

TEST_F(FileIoTest, WriteAllDeliversEveryByteThroughInterruptedAndShortWrites) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Far more than a pipe holds, so the writer must block many times and be interrupted there.
    QByteArray sent(8 * 1024 * 1024, '\0');
    // The i / 4096 term makes neighbouring blocks differ: byte 0 is 0, while byte 4096 is 28672 +
    // 1, which truncates to 1. Without it a lost or repeated 4096-byte block could go unnoticed.
    for (qsizetype i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 4096);
    QByteArray received;
    // The reader blocks SIGALRM for its own thread, so its read is not cut off with EINTR, which
    // would end the loop early, and the alarms fall on the writing side.
    std::thread reader([&] {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            received.append(buffer, n);
    });
    int error;
    {
        alarms = 0;
        AlarmStorm storm;
        error = file_io::WriteAll(pipeFds[1], sent);
    }
    ::close(pipeFds[1]);
    // Closing the write end gives the reader its end of file; were it still open, read would wait
    // for more and this join would never return.
    reader.join();
    ::close(pipeFds[0]);
    EXPECT_EQ(error, 0) << file_io::ErrorText(error).toStdString();
    // Guards against an empty success: with no alarm delivered, the write would not have been
    // tested under interruption.
    EXPECT_GT(alarms.load(), 0);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";
}

// Replaced whole: the content, the old file's mode or owner-only, a link
// that stays a link, and nothing left beside the file.
TEST_F(FileIoTest, ReplaceWholeKeepsTheModeOrMakesItOwnerOnlyAndFollowsLinks) {
    // The umask is process-wide and would strip bits from new files; at 0 a new file shows the
    // full 0666 the table expects. The old value is put back after the loop.
    const mode_t umaskBefore = ::umask(0);
    WriteFileBytes(Path("kept"), "old");
    ::chmod(Native("kept").constData(), 0640);
    WriteFileBytes(Path("secret"), "old");
    ::chmod(Native("secret").constData(), 0644);
    WriteFileBytes(Path("target"), "old");
    ASSERT_TRUE(QFile::link(Path("target"), Path("link")));
    // OwnerOnly tightens an existing file too: "secret" goes from 0644 to 0600, while "kept" stays
    // at 0640.
    const struct {
        const char* written;
        file_io::Access access;
        const char* holder;  // the file that gets the bytes
        mode_t mode;
    } cases[] = {
        {"kept", file_io::Access::Kept, "kept", 0640},
        {"secret", file_io::Access::OwnerOnly, "secret", 0600},
        {"new-secret", file_io::Access::OwnerOnly, "new-secret", 0600},
        {"new", file_io::Access::Kept, "new", 0666},
        {"link", file_io::Access::Kept, "target", 0666},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const Failure failure = file_io::ReplaceWhole(Path(c.written), "new bytes\n", c.access);
        EXPECT_FALSE(failure) << failure.reason.toStdString();
        EXPECT_EQ(FileBytes(Path(c.holder)), "new bytes\n");
        EXPECT_EQ(ModeOf(c.holder) & 07777, c.mode);
    }
    ::umask(umaskBefore);
    EXPECT_TRUE(QFileInfo(Path("link")).isSymLink());
    EXPECT_EQ(Entries(), (QStringList{"kept", "link", "new", "new-secret", "secret", "target"}));
}

// A FIFO, a folder or a device is refused before anything is opened: nothing
// waits for a FIFO's other end, and each stays what it was.
TEST_F(FileIoTest, WhatIsNoRegularFileIsRefusedUntouchedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(Native("fifo").constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const QString& path : {Path("fifo"), Path("folder"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        const Failure replaced = file_io::ReplaceWhole(path, "bytes");
        EXPECT_EQ(replaced.stage, Failure::Stage::Open);
        QByteArray bytes;
        const Failure read = file_io::ReadRegular(path, 100, bytes);
        EXPECT_EQ(read.stage, Failure::Stage::Open);
        EXPECT_TRUE(bytes.isEmpty());
        EXPECT_FALSE(file_io::CanRead(path));
    }
    EXPECT_EQ(file_io::ReplaceWhole(Path("fifo"), "bytes").reason, file_io::NotRegularText());
    EXPECT_TRUE(S_ISFIFO(ModeOf("fifo")));
    EXPECT_TRUE(S_ISDIR(ModeOf("folder")));
    EXPECT_EQ(Entries(), (QStringList{"fifo", "folder"}));
}

// A failure while writing (the writer's own, a full disk) leaves the old
// file as it was and no temporary file beside it.
TEST_F(FileIoTest, AFailedReplacementKeepsTheOldFileAndLeavesNothingBeside) {
    const QString path = Path("file");
    const QByteArray old(100, 'o');
    WriteFileBytes(path, old);

    // The writer reports success through its return value. Here write gives 4, so 4 < 0 is false
    // and the replacement must be abandoned although some bytes went out.
    const Failure incomplete =
        file_io::ReplaceWhole(path, [](QIODevice& out) { return out.write("part") < 0; });
    EXPECT_EQ(incomplete.stage, Failure::Stage::Write);
    EXPECT_EQ(incomplete.reason, QStringLiteral("incomplete write"));

    Failure full;
    {
        // The limit of 64 bytes stops the 1000-byte write partway. It lives only in this block, so
        // the checks below run without it.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        full = file_io::ReplaceWhole(path, QByteArray(1000, 'n'));
    }
    EXPECT_EQ(full.stage, Failure::Stage::Write);
    EXPECT_EQ(full.error, EFBIG);
    EXPECT_EQ(full.reason, file_io::ErrorText(EFBIG));

    EXPECT_EQ(FileBytes(path), old);
    EXPECT_EQ(Entries(), QStringList{"file"});
}

TEST_F(FileIoTest, ReadRegularReadsUpToItsLimitAndNamesAMissingFile) {
    WriteFileBytes(Path("file"), "0123456789");
    QByteArray bytes;
    // A file longer than the limit is cut, not refused: 4 of the 10 bytes arrive and no failure is
    // reported.
    EXPECT_FALSE(file_io::ReadRegular(Path("file"), 4, bytes));
    EXPECT_EQ(bytes, "0123");
    // The earlier "0123" must be replaced, not appended to.
    EXPECT_FALSE(file_io::ReadRegular(Path("file"), 100, bytes));
    EXPECT_EQ(bytes, "0123456789");

    const Failure missing = file_io::ReadRegular(Path("missing"), 100, bytes);
    EXPECT_EQ(missing.stage, Failure::Stage::Open);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(missing.reason, file_io::ErrorText(ENOENT));
}

}  // namespace

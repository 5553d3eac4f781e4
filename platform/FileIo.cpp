#include "platform/FileIo.h"

#include "platform/PositionalOutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace file_io {
namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kTempNameAttempts = 100;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// Bytes written between two starts of their way to the disk.
constexpr std::int64_t kWritebackStep = std::int64_t{8} << 20;

// Hands every byte on to a descriptor and keeps the errno of the first
// failure, so that the caller can say why the bytes did not fit. For a
// regular file (`file`) the bytes start on their way to the disk while the
// rest is written, so that the sync waits for less, and WriteAt() writes at
// given places.
class DescriptorWrites : public QIODevice, public PositionalOutput {
public:
    DescriptorWrites(int fd, bool file) : fd_(fd), file_(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int Error() const { return error_; }

    bool TakesPositions() const override { return file_; }
    bool WriteAt(const char* data, qint64 size, qint64 offset) override {
        qint64 done = 0;
        while (done < size && error_ == 0) {
            const ssize_t n = ::pwrite(fd_, data + done, static_cast<std::size_t>(size - done),
                                       static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                int expected = 0;
                error_.compare_exchange_strong(expected, n < 0 ? errno : EIO);
                break;
            }
            done += n;
        }
        if (error_ != 0)
            return false;
        // Only a start: a failure shows in the sync.
        ::sync_file_range(fd_, offset, size, SYNC_FILE_RANGE_WRITE);
        return true;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (error_ != 0)
            return -1;
        error_ = WriteAll(fd_, data, static_cast<std::size_t>(length));
        if (error_ != 0)
            return -1;
        written_ += length;
        if (file_ && written_ - started_ >= kWritebackStep) {
            ::sync_file_range(fd_, started_, written_ - started_, SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
        return length;
    }

private:
    int fd_;
    bool file_;
    std::atomic<int> error_{0};
    std::int64_t written_ = 0;
    std::int64_t started_ = 0;
};

Failure Failed(Failure::Stage stage, int error) {
    return {stage, ErrorText(error), error};
}

// What `write` wrote into `fd`, all of it, or why not; `file` for a regular file.
Failure WriteThrough(int fd, const Writer& write, bool file) {
    DescriptorWrites device(fd, file);
    const bool complete = write(device);
    if (device.Error() != 0)
        return Failed(Failure::Stage::Write, device.Error());
    if (!complete)
        return {Failure::Stage::Write, QStringLiteral("incomplete write"), 0};
    return {};
}

// The file a chain of symbolic links ends at, so that replacing through a
// link replaces the file it names and keeps the link.
QString FinalTarget(const QString& path) {
    QString target = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        const QFileInfo info(target);
        if (!info.isSymLink())
            break;
        target = info.symLinkTarget();
    }
    return target;
}

// A new, empty file beside the target. A new file of this user gets what the
// umask leaves of 0666; an owner-only one 0600 whatever the umask.
int CreateTemp(const QByteArray& folder, const QByteArray& baseName, mode_t mode,
               QByteArray& tempName) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        tempName = folder + "/." + baseName + '.' +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(tempName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Sync(fd);
    ::close(fd);
}

// Whether `target` may be replaced: missing (and then `exists` is false), or
// a regular file this process may write. A target that cannot be looked at
// (a loop of links, a folder without search rights) is refused rather than
// taken for a new file; a write-protected one stays as it would if it were
// opened for writing.
Failure CheckTarget(const QByteArray& target, bool& exists, struct stat& st) {
    exists = ::stat(target.constData(), &st) == 0;
    if (!exists)
        return errno == ENOENT ? Failure{} : Failed(Failure::Stage::Open, errno);
    if (!S_ISREG(st.st_mode))
        return {Failure::Stage::Open, NotRegularText(), 0};
    if (::access(target.constData(), W_OK) != 0)
        return Failed(Failure::Stage::Open, errno);
    return {};
}

// Writes, syncs and closes the temporary file, then puts it in the target's place.
Failure FillAndRename(int fd, const QByteArray& tempName, const QByteArray& target,
                      const Writer& write) {
    Failure failure = WriteThrough(fd, write, true);
    if (!failure) {
        if (const int error = Sync(fd); error != 0)
            failure = Failed(Failure::Stage::Write, error);
    }
    if (!Close(fd) && !failure)
        failure = Failed(Failure::Stage::Write, errno);
    if (!failure && ::rename(tempName.constData(), target.constData()) != 0)
        failure = Failed(Failure::Stage::Write, errno);
    if (failure)
        ::unlink(tempName.constData());
    return failure;
}

bool IsStream(const QString& path) {
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 &&
           (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
}

}  // namespace

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString NotRegularText() {
    return QCoreApplication::translate("file_io", "не обычный файл");
}

RegularFile OpenRegular(const QString& path, int flags, mode_t mode) {
    RegularFile file;
    const int fd =
        ::open(Native(path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        file.openError = errno;
        return file;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &file.st) != 0 || !S_ISREG(file.st.st_mode) || status < 0 ||
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return file;
    }
    file.fd = fd;
    return file;
}

bool Close(int fd) {
    return fd < 0 || ::close(fd) == 0;
}

int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int WriteAll(int fd, const QByteArray& bytes) {
    return WriteAll(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::int64_t ReadUpTo(int fd, char* data, std::size_t size, std::int64_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            offset < 0 ? ::read(fd, data + got, size - got)
                       : ::pread(fd, data + got, size - got,
                                 static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

namespace {

// The errno of `call`, 0 when it succeeds; called again while a signal
// interrupts it.
template <class Call>
int ErrnoOf(Call call) {
    int rc;
    do {
        rc = call();
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace

int SyncData(int fd) {
    return ErrnoOf([fd] { return ::fdatasync(fd); });
}

int Sync(int fd) {
    return ErrnoOf([fd] { return ::fsync(fd); });
}

bool CanRead(const QString& path) {
    const RegularFile file = OpenRegular(path, O_RDONLY);
    Close(file.fd);
    return file.fd >= 0;
}

Failure ReadRegular(const QString& path, std::int64_t limit, QByteArray& bytes) {
    const RegularFile file = OpenRegular(path, O_RDONLY);
    if (file.fd < 0)
        return file.openError != 0 ? Failed(Failure::Stage::Open, file.openError)
                                   : Failure{Failure::Stage::Open, NotRegularText(), 0};
    // The file's size bounds the buffer; one byte more sees a file that grew.
    const std::int64_t want = std::clamp<std::int64_t>(file.st.st_size + 1, 0, limit);
    QByteArray buffer(static_cast<qsizetype>(want), '\0');
    const std::int64_t got =
        ReadUpTo(file.fd, buffer.data(), static_cast<std::size_t>(buffer.size()));
    const int error = errno;
    Close(file.fd);
    if (got < 0)
        return Failed(Failure::Stage::Read, error);
    buffer.truncate(static_cast<qsizetype>(got));
    bytes = buffer;
    return {};
}

Failure ReplaceWhole(const QString& path, const Writer& write, Access access) {
    const QString target = FinalTarget(path);
    const QByteArray targetBytes = Native(target);
    bool exists = false;
    struct stat st {};
    if (Failure refused = CheckTarget(targetBytes, exists, st))
        return refused;

    const QFileInfo targetInfo(target);
    const QByteArray folder = Native(targetInfo.absolutePath());
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    QByteArray tempName;
    const int fd = CreateTemp(folder, Native(targetInfo.fileName()), mode, tempName);
    if (fd < 0)
        return Failed(Failure::Stage::Open, errno);
    if (access == Access::OwnerOnly)
        ::fchmod(fd, 0600);
    else if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    if (Failure failure = FillAndRename(fd, tempName, targetBytes, write))
        return failure;
    SyncFolder(folder);
    return {};
}

Failure ReplaceWhole(const QString& path, const QByteArray& bytes, Access access) {
    return ReplaceWhole(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }, access);
}

Failure WriteOutput(const QString& path, const Writer& write) {
    if (!IsStream(path))
        return ReplaceWhole(path, write);
    // The operator named it: the opening waits for a FIFO's reader as a
    // redirection would.
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Failed(Failure::Stage::Open, errno);
    Failure failure = WriteThrough(fd, write, false);
    if (!Close(fd) && !failure)
        failure = Failed(Failure::Stage::Write, errno);
    return failure;
}

}  // namespace file_io

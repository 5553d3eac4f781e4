#include "files/SettingsRecordFile.h"

#include "model/SettingsRecord.h"
#include "platform/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace settings_record_file {
namespace {

constexpr int kMaxLinkDepth = 40;
constexpr int kTempNameAttempts = 100;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close went well.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::size_t ReadUpTo(int fd, std::uint8_t* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

bool SyncRetrying(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

void SyncFolder(const QByteArray& folder) {
    Fd fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// The file a chain of symbolic links ends at, so that saving through a link
// replaces the file it names and keeps the link.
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

// A new, empty file beside the target. Created with 0666 so that the umask
// gives it the mode any new file of this user gets.
int CreateTemp(const QByteArray& folder, const QByteArray& baseName, QByteArray& tempName) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        tempName = folder + "/." + baseName + '.' +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd = ::open(tempName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

Status Save(const QString& path, const BlockSettingsRecord& record) {
    const QString target = FinalTarget(path);
    const QByteArray targetBytes = QFile::encodeName(target);

    struct stat st {};
    const bool exists = ::stat(targetBytes.constData(), &st) == 0;
    // A target that cannot be looked at (a loop of links, a folder without
    // search rights) is refused rather than taken for a new file.
    if (!exists && errno != ENOENT)
        return Status::OpenFailed;
    // Only regular files are replaced; a write-protected one stays as it is,
    // as it would if it were opened for writing.
    if (exists && (!S_ISREG(st.st_mode) || ::access(targetBytes.constData(), W_OK) != 0))
        return Status::OpenFailed;

    const QFileInfo targetInfo(target);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    QByteArray tempName;
    Fd fd(CreateTemp(folder, QFile::encodeName(targetInfo.fileName()), tempName));
    if (fd.get() < 0)
        return Status::OpenFailed;
    if (exists)
        ::fchmod(fd.get(), st.st_mode & 07777);

    const bool written = WriteAll(fd.get(), record.data(), record.size()) && SyncRetrying(fd.get());
    const bool closed = fd.Close();
    if (!written || !closed || ::rename(tempName.constData(), targetBytes.constData()) != 0) {
        ::unlink(tempName.constData());
        return Status::WriteFailed;
    }
    SyncFolder(folder);
    return Status::Ok;
}

Status Load(const QString& path, BlockSettingsRecord& record) {
    // A regular file only: a FIFO would hang the window, a device would never end.
    Fd fd(RegularFile::Open(QFile::encodeName(path).constData(), O_RDONLY).fd);
    if (fd.get() < 0)
        return Status::OpenFailed;

    BlockSettingsRecord buffer{};
    if (ReadUpTo(fd.get(), buffer.data(), buffer.size()) != buffer.size())
        return Status::ReadFailed;
    record = buffer;
    return Status::Ok;
}

}  // namespace settings_record_file

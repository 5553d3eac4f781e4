/*
 * Saves a settings record to a file as raw bytes and loads it back. Save writes a temporary file,
 * flushes it and renames it over the target, so a failure before the rename leaves the earlier
 * file intact. Load accepts only regular files that hold at least a whole record.
 */
#include "app/ParamFile.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace param_file {
namespace {

// write may take only part of the data, so the loop advances until nothing is left and retries
// when a signal interrupts it.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the directory entry, so that the rename itself survives a power loss.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Status Save(const QString& path, const BlockSettingsRecord& record) {
    // Follow a symbolic link so that the file it names is replaced, not the link.
    QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QByteArray targetBytes = QFile::encodeName(target);

    struct stat st {};
    const bool exists = ::stat(targetBytes.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return Status::OpenFailed;

    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    // The same folder keeps the rename within one file system, where it replaces the target in a
    // single step.
    QByteArray tempName = folder + "/.korvel-param-XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) return Status::OpenFailed;
    ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644);

    const bool written = WriteAll(fd, record.data(), record.size()) && ::fsync(fd) == 0;
    // Closed even after a failed write, so the descriptor never leaks.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tempName.constData(), targetBytes.constData()) != 0) {
        ::unlink(tempName.constData());
        return Status::WriteFailed;
    }
    SyncFolder(folder);
    return Status::Ok;
}

Status Load(const QString& path, BlockSettingsRecord& record) {
    // Only regular files: a FIFO would block the window, a device never ends.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Status::OpenFailed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Status::OpenFailed;
    // Read into a local buffer so that the caller's record stays unchanged on failure.
    BlockSettingsRecord buffer{};
    const qint64 n = file.read(reinterpret_cast<char*>(buffer.data()), buffer.size());
    if (n != static_cast<qint64>(buffer.size())) return Status::ReadFailed;
    record = buffer;
    return Status::Ok;
}

}  // namespace param_file

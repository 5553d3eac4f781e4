#include "files/CommentsFile.h"

#include "platform/Cp1251.h"
#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {
// Marked read-only for everyone, or not writable by this process. The mark
// is honoured even where the process could write past it (as root).
bool ReadOnly(const QByteArray& native, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0;
}
}  // namespace

CommentsFile::~CommentsFile() {
    Close();
}

bool CommentsFile::Open(const QString& path) {
    Close();
    path_ = path;
    lastError_.clear();
    const QString openError = QStringLiteral("Error open %1").arg(path);
    const QByteArray native = path.toLocal8Bit();

    // Refuse a FIFO or a device by its type first; one put in its place
    // meanwhile is refused by the opening.
    struct stat st {};
    if (::stat(native.constData(), &st) == 0 && (!S_ISREG(st.st_mode) || ReadOnly(native, st))) {
        lastError_ = openError;
        return false;
    }
    const file_io::RegularFile file =
        file_io::OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (file.fd < 0) {
        lastError_ = openError;
        return false;
    }
    fd_ = file.fd;
    return true;
}

void CommentsFile::Close() {
    file_io::Close(fd_);
    fd_ = -1;
}

QByteArray CommentsFile::EntryBytes(const QString& text) {
    QString entry = text;
    entry.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    entry.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    entry.append(QLatin1Char('\n'));
    return cp1251::Encode(entry);
}

bool CommentsFile::Append(const QString& text) {
    lastError_.clear();
    if (!IsOpen())
        return Fail(QStringLiteral("the file is not open"));
    if (!CheckStillOurs())
        return false;
    return WriteSynced(EntryBytes(text));
}

bool CommentsFile::CheckStillOurs() {
    const QByteArray native = path_.toLocal8Bit();
    struct stat opened {};
    struct stat named {};
    // Writing on would put the entry into a file nobody can find any more.
    if (::fstat(fd_, &opened) != 0 || opened.st_nlink == 0 ||
        ::stat(native.constData(), &named) != 0 || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        Fail(QStringLiteral("the file was removed or replaced; it is closed now"));
        Close();
        return false;
    }
    if (ReadOnly(native, named))
        return Fail(file_io::ErrorText(EACCES) + QStringLiteral(" (the file is read-only)"));
    return true;
}

bool CommentsFile::WriteSynced(const QByteArray& bytes) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        return Fail(file_io::ErrorText(errno));
    const off_t before = st.st_size;
    int error = file_io::WriteAll(fd_, bytes);
    if (error == 0)
        error = file_io::SyncData(fd_);
    if (error == 0)
        return true;
    // Take back what got through, so that the file ends with the last whole
    // entry and the operator can add this one again.
    if (::ftruncate(fd_, before) != 0) {
        // Nothing more can be done; the message says what failed.
    }
    return Fail(file_io::ErrorText(error));
}

bool CommentsFile::Fail(const QString& reason) {
    lastError_ = QStringLiteral("Error write %1: %2").arg(path_, reason);
    return false;
}

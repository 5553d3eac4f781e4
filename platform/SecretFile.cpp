#include "platform/SecretFile.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace secret_file {
namespace {

constexpr qint64 kMaxFileBytes = 4096;

QString Refusal(const QString& path, const QString& reason) {
    return QStringLiteral("%1: %2").arg(path, reason);
}

}  // namespace

bool ReadFirstLine(const QString& path, QByteArray& line, QString& error) {
    // Never a FIFO or a device: one would block the start with no word said.
    const file_io::RegularFile file = file_io::OpenRegular(path, O_RDONLY);
    if (file.fd < 0) {
        error = Refusal(path, file.openError != 0 ? file_io::ErrorText(file.openError)
                                                  : QStringLiteral("not a regular file"));
        return false;
    }
    if ((file.st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        file_io::Close(file.fd);
        error = QStringLiteral(
                    "%1: others than its owner may read it; make it owner-only "
                    "(chmod 600)")
                    .arg(path);
        return false;
    }
    QByteArray text(kMaxFileBytes, '\0');
    const std::int64_t got = file_io::ReadUpTo(file.fd, text.data(), kMaxFileBytes);
    const int readError = errno;
    file_io::Close(file.fd);
    if (got < 0) {
        error = Refusal(path, file_io::ErrorText(readError));
        return false;
    }
    text.truncate(static_cast<qsizetype>(got));
    // A file whose only line has no newline, as `tr -d '\n'` writes one, holds that line.
    const qsizetype newline = text.indexOf('\n');
    line = newline < 0 ? text : text.left(newline);
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.isEmpty()) {
        error = QStringLiteral("%1: the first line is empty").arg(path);
        return false;
    }
    return true;
}

bool WriteLine(const QString& path, const QByteArray& line, QString& error) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const file_io::Failure failure =
        file_io::ReplaceWhole(path, line + '\n', file_io::Access::OwnerOnly);
    if (failure)
        error = Refusal(path, failure.reason);
    return !failure;
}

}  // namespace secret_file

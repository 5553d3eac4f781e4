#include "platform/SecretFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace secret_file {
namespace {

constexpr qint64 kMaxFileBytes = 4096;

}  // namespace

bool ReadFirstLine(const QString& path, QByteArray& line, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = QStringLiteral(
                    "%1: others than its owner may read it; make it owner-only "
                    "(chmod 600)")
                    .arg(path);
        return false;
    }
    const QByteArray text = file.read(kMaxFileBytes);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(line + '\n') != line.size() + 1 || !file.commit()) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace secret_file

/*
 * Keeps a symbolic link pointing at a changing target. Place builds the new link under a temporary
 * name and renames it over the old one, so a reader finds either the old target or the new one;
 * Remove deletes the link only while it still names the given target.
 */
#include "sim/SimSymlink.h"

#include "platform/FileIo.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {
QString Errno() {
    return file_io::ErrorText(errno);
}
}  // namespace

bool SimSymlink::Place(const QString& link, const QString& target, QString* error) {
    const QByteArray linkPath = QFile::encodeName(link);
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat st {};
    // lstat looks at the link itself, so a link whose target has vanished still counts as a link
    // and can be replaced.
    if (lstat(linkPath.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (error)
            *error = QStringLiteral("%1 exists and is not a symbolic link").arg(link);
        return false;
    }
    // Same directory as the link, since rename cannot cross file systems. The unlink clears a
    // leftover of that name, which would make symlink fail.
    const QByteArray temp = linkPath + ".tmp" + QByteArray::number(getpid());
    ::unlink(temp.constData());
    if (symlink(targetPath.constData(), temp.constData()) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFile::decodeName(temp), Errno());
        return false;
    }
    if (rename(temp.constData(), linkPath.constData()) != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(link, Errno());
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

void SimSymlink::Remove(const QString& link, const QString& target) {
    if (link.isEmpty())
        return;
    const QByteArray linkPath = QFile::encodeName(link);
    char buffer[4096];
    // readlink adds no terminating zero, so n alone gives the length.
    const ssize_t n = readlink(linkPath.constData(), buffer, sizeof buffer - 1);
    if (n < 0)
        return;
    if (QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(n))) == target) {
        ::unlink(linkPath.constData());
    }
}

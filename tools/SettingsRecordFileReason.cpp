/*
 * Finds out after a failed load or save what stood in its way, by asking the file system. The
 * checks run from the file's existence and kind to its permissions, and the first one that fails
 * gives the text. The file is neither opened nor changed, so the answer describes it as it is now,
 * not as it was when the command failed.
 */
#include "tools/SettingsRecordFileReason.h"

#include "model/SettingsRecord.h"
#include "platform/FileIo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace settings_record_file_reason {

QString OfLoad(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return file_io::ErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return file_io::NotRegularText();
    if (::access(native.constData(), R_OK) != 0)
        return file_io::ErrorText(errno);
    // Only a file that is too short is named here; a longer one yields an empty reason.
    if (st.st_size < static_cast<off_t>(kBlockSettingsRecordSize))
        return QCoreApplication::translate("korvelctl", "в файле %1 байт, а нужно %2")
            .arg(static_cast<long long>(st.st_size))
            .arg(kBlockSettingsRecordSize);
    return {};
}

QString OfSave(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return file_io::NotRegularText();
        return ::access(native.constData(), W_OK) != 0 ? file_io::ErrorText(errno) : QString();
    }
    // Only a missing file leads on to its folder, where a save would have to create it. errno
    // still belongs to the stat above, so no other call may come between them.
    if (errno != ENOENT)
        return file_io::ErrorText(errno);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return file_io::ErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return file_io::ErrorText(ENOTDIR);
    return ::access(folder.constData(), W_OK) != 0 ? file_io::ErrorText(errno) : QString();
}

}  // namespace settings_record_file_reason

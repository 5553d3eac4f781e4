#include "tools/SettingsRecordFileReason.h"

#include "model/SettingsRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace settings_record_file_reason {
namespace {

QString ErrorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

QString NotARegularFile() {
    return QCoreApplication::translate("korvelctl", "не обычный файл");
}

}  // namespace

QString OfLoad(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return ErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return NotARegularFile();
    if (::access(native.constData(), R_OK) != 0)
        return ErrorText(errno);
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
            return NotARegularFile();
        return ::access(native.constData(), W_OK) != 0 ? ErrorText(errno) : QString();
    }
    if (errno != ENOENT)
        return ErrorText(errno);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(folder.constData(), &st) != 0)
        return ErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return ErrorText(ENOTDIR);
    return ::access(folder.constData(), W_OK) != 0 ? ErrorText(errno) : QString();
}

}  // namespace settings_record_file_reason

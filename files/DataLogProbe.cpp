#include "files/DataLogProbe.h"

#include "files/DataLog.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace data_log_probe {

namespace {
constexpr std::string_view kStart = "Start: ";
}  // namespace

bool LooksBinary(std::string_view firstBytes) {
    int linesWithNul = 0;
    while (!firstBytes.empty()) {
        const std::size_t end = firstBytes.find('\n');
        const std::string_view line = firstBytes.substr(0, end);
        if (line.find('\0') != std::string_view::npos && ++linesWithNul > 1)
            return true;
        if (end == std::string_view::npos)
            break;
        firstBytes.remove_prefix(end + 1);
    }
    return false;
}

bool IsStartLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.substr(0, kStart.size()) != kStart)
        return false;
    const std::string_view rest = line.substr(kStart.size());
    return ParseLogTime(QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size())))
        .isValid();
}

// The reader's own texts, so that the reader and the probe say the same.
QString BinaryText(const QString& path) {
    return QCoreApplication::translate("CDataLogReader",
                                       "%1: не журнал данных: в нём двоичные данные")
        .arg(path);
}

QString NoStartLineText(const QString& path) {
    return QCoreApplication::translate(
               "CDataLogReader",
               "%1: не журнал данных: он не начинается строкой начала записи (\"Start: \" и дата)")
        .arg(path);
}

QString Refusal(const QString& path) {
    const RegularFile file = RegularFile::Open(path.toLocal8Bit().constData(), O_RDONLY);
    if (file.fd < 0) {
        const QString reason =
            file.openError != 0 ? QString::fromLocal8Bit(std::strerror(file.openError))
                                : QCoreApplication::translate("CDataLogReader", "не обычный файл");
        return QCoreApplication::translate("CDataLogReader", "%1: не удаётся открыть: %2")
            .arg(path, reason);
    }
    std::string bytes(kProbeBytes, '\0');
    ssize_t n;
    do {
        n = ::pread(file.fd, bytes.data(), bytes.size(), 0);
    } while (n < 0 && errno == EINTR);
    const int readError = errno;
    ::close(file.fd);
    if (n < 0)
        return QCoreApplication::translate("CDataLogReader", "%1: ошибка чтения: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(readError)));
    bytes.resize(static_cast<std::size_t>(n));
    if (LooksBinary(bytes))
        return BinaryText(path);
    if (!IsStartLine(std::string_view(bytes).substr(0, bytes.find('\n'))))
        return NoStartLineText(path);
    return {};
}

}  // namespace data_log_probe

/*
 * Judges from a file's first bytes whether it can be a data log, and builds the messages for
 * refusing it. Refusal runs the whole chain on a path: open, read, look for binary data, then
 * check the first line; the first step that fails picks the message. The reader uses the same
 * pieces on a descriptor of its own.
 */
#include "files/DataLogProbe.h"

#include "files/DataLog.h"
#include "platform/FileIo.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace data_log_probe {

namespace {
// Must stay the prefix that FormatLogStartLine writes.
constexpr std::string_view kStart = "Start: ";
}  // namespace

bool LooksBinary(std::string_view firstBytes) {
    int linesWithNul = 0;
    while (!firstBytes.empty()) {
        const std::size_t end = firstBytes.find('\n');
        const std::string_view line = firstBytes.substr(0, end);
        // A line counts once however many NULs it holds, so "a\0\0b" alone passes, while a second
        // such line makes the file binary.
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
    // A line shorter than the prefix fails here, which keeps the next substr in range.
    if (line.substr(0, kStart.size()) != kStart)
        return false;
    const std::string_view rest = line.substr(kStart.size());
    return ParseLogTime(QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size())))
        .isValid();
}

// The reader's own texts, so that the reader and the probe say the same.
QString BinaryText(const QString& path) {
    return QCoreApplication::translate("DataLogReader",
                                       "%1: не журнал данных: в нём двоичные данные")
        .arg(path);
}

QString NoStartLineText(const QString& path) {
    return QCoreApplication::translate(
               "DataLogReader",
               "%1: не журнал данных: он не начинается строкой начала записи (\"Start: \" и дата)")
        .arg(path);
}

QString CannotOpenText(const QString& path, int openError) {
    const QString reason =
        openError != 0 ? file_io::ErrorText(openError) : file_io::NotRegularText();
    return QCoreApplication::translate("DataLogReader", "%1: не удаётся открыть: %2")
        .arg(path, reason);
}

QString ReadFailedText(const QString& path, int error) {
    return QCoreApplication::translate("DataLogReader", "%1: ошибка чтения: %2")
        .arg(path, file_io::ErrorText(error));
}

bool ReadProbe(int fd, std::int64_t limit, std::string& bytes) {
    // A limit of 100 asks for 100 bytes; 10000 or a negative one asks for 4096.
    const std::size_t want =
        limit < 0 ? kProbeBytes
                  : static_cast<std::size_t>(std::min<std::int64_t>(kProbeBytes, limit));
    bytes.assign(want, '\0');
    const std::int64_t got = file_io::ReadUpTo(fd, bytes.data(), want, 0);
    if (got < 0)
        return false;
    // Cuts the unused NUL padding, which LooksBinary could otherwise take for file content.
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

QString Refusal(const QString& path) {
    const file_io::RegularFile file = file_io::OpenRegular(path, O_RDONLY);
    if (file.fd < 0)
        return CannotOpenText(path, file.openError);
    std::string bytes;
    const bool read = ReadProbe(file.fd, -1, bytes);
    // Saved before close, which may change errno.
    const int readError = errno;
    ::close(file.fd);
    if (!read)
        return ReadFailedText(path, readError);
    if (LooksBinary(bytes))
        return BinaryText(path);
    // Without a line end the whole probe is taken as the first line; an empty file fails here too.
    if (!IsStartLine(std::string_view(bytes).substr(0, bytes.find('\n'))))
        return NoStartLineText(path);
    return {};
}

}  // namespace data_log_probe

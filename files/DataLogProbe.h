#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the beginning of a file tells about it before it is read as a data
// log: the data log reader refuses by these rules, and the log is appended
// to only when they pass.
namespace data_log_probe {

// The first bytes looked at.
inline constexpr std::size_t kProbeBytes = 4096;

// Binary rather than a data log with a damaged line: NUL bytes in more than
// one line of `firstBytes` (a power cut leaves them in one line at most).
bool LooksBinary(std::string_view firstBytes);
// Whether `line` (without its line end) is a start line: "Start: " and the date.
bool IsStartLine(std::string_view line);

QString BinaryText(const QString& path);
QString NoStartLineText(const QString& path);
// `path` could not be opened (`openError` 0: it is no regular file), or read.
QString CannotOpenText(const QString& path, int openError);
QString ReadFailedText(const QString& path, int error);

// The first kProbeBytes of `fd` (fewer at its end, or at `limit` when that is
// not negative) into `bytes`; false, with errno, when they cannot be read.
bool ReadProbe(int fd, std::int64_t limit, std::string& bytes);

// Nothing when `path` begins as a data log; else the message why not (it
// cannot be opened, it is binary, its first line is not a start line).
QString Refusal(const QString& path);

}  // namespace data_log_probe

#pragma once

#include <QByteArray>
#include <QString>

// A secret (an access token, a password) kept in a file that only its owner
// may read or write.
namespace secret_file {

// The first line of `path`, without its line end. Refused, with a message in
// `error` that never holds the secret, when the file cannot be read, is no
// regular file, others than its owner may read or write it, or its first
// line is empty.
bool ReadFirstLine(const QString& path, QByteArray& line, QString& error);

// Writes `line` and a line end to `path` (making its folder when missing),
// readable and writable by its owner only; the file is replaced only when
// every byte was written.
bool WriteLine(const QString& path, const QByteArray& line, QString& error);

}  // namespace secret_file

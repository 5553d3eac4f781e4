#pragma once

#include <QByteArray>
#include <QString>

// The access token of the remote view: 256 random bits from the system's
// generator as 64 hexadecimal digits, kept in a file only its owner can read.
namespace remote_token {

QByteArray Generate();

// The token of `path`: its first line, which must hold at least 32
// hexadecimal digits (128 bits). Refused, with a message in `error`, when
// the file cannot be read, others than its owner may read or write it, or it
// holds no such token.
bool Load(const QString& path, QByteArray& token, QString& error);

// Writes `token` to `path` readable and writable by its owner only, making
// its folder when missing; the file is replaced only when every byte was written.
bool Save(const QString& path, const QByteArray& token, QString& error);

// Compares in a time that depends on the lengths only, never on where the
// first difference lies.
bool Equal(const QByteArray& a, const QByteArray& b);

// The shortest token accepted, in hexadecimal digits.
inline constexpr int kMinDigits = 32;

}  // namespace remote_token

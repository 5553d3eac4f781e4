#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Windows-1251 text, as used by stored records and the program's text files.
namespace cp1251 {
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);

// Reads a zero-terminated name from a fixed field; a missing terminator ends
// the name at the end of the field.
QString DecodeField(const std::uint8_t* field, std::size_t size);
// Writes `text` into a fixed field, cut so that the terminating zero fits, and
// zero-fills the rest.
void EncodeField(const QString& text, std::uint8_t* field, std::size_t size);
// The position of the first character of `text` that Windows-1251 cannot hold,
// or -1 when every one has its byte.
qsizetype FirstUnencodable(const QString& text);
}  // namespace cp1251

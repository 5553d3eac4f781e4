/*
 * Converts between Qt strings and Windows-1251 bytes; the fixed-field functions and the check for
 * unencodable characters all go through the same Encode and Decode pair.
 */
#include "platform/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace cp1251 {

QByteArray Encode(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QString DecodeField(const std::uint8_t* field, std::size_t size) {
    const auto* end = std::find(field, field + size, std::uint8_t{0});
    return Decode(QByteArray(reinterpret_cast<const char*>(field), end - field));
}

void EncodeField(const QString& text, std::uint8_t* field, std::size_t size) {
    if (size == 0)
        return;
    std::memset(field, 0, size);
    const QByteArray bytes = Encode(text);
    // At most size - 1 bytes are copied, so the last byte keeps the zero set above: with a size of
    // 8, a ten-byte name is cut to 7 bytes.
    const std::size_t n = std::min<std::size_t>(bytes.size(), size - 1);
    std::memcpy(field, bytes.constData(), n);
}

qsizetype FirstUnencodable(const QString& text) {
    // A character the code page lacks comes back as another one.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString one(text[i]);
        if (text[i].isSurrogate() || Decode(Encode(one)) != one)
            return i;
    }
    return -1;
}

}  // namespace cp1251

// Windows-1251 is one byte per character: decoding keeps the length and ASCII,
// every byte that has a character encodes back to itself, and the fixed
// fields never write outside their size and always end in a zero.
#include "fuzz/FuzzCheck.h"
#include "platform/Cp1251.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

using fuzz::Check;

namespace {

void CheckDecode(const QByteArray& bytes) {
    const QString text = cp1251::Decode(bytes);
    Check(text.size() == bytes.size());
    const QByteArray back = cp1251::Encode(text);
    Check(back.size() == bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80)
            Check(text[i] == QChar(b));
        Check(back[i] == bytes[i] || !fuzz::HasCharacter(b));
    }
}

void CheckDecodeField(const QByteArray& bytes) {
    const auto* field = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    const std::size_t end = std::find(field, field + size, std::uint8_t{0}) - field;
    Check(cp1251::DecodeField(field, size) == cp1251::Decode(bytes.left(end)));
}

// Writes `text` into a field of `size` bytes inside a larger buffer.
void CheckEncodeField(const QString& text, std::size_t size) {
    constexpr std::uint8_t kGuard = 0xA5;
    constexpr std::size_t kMargin = 8;
    std::array<std::uint8_t, 64 + 2 * kMargin> buffer;
    buffer.fill(kGuard);
    std::uint8_t* field = buffer.data() + kMargin;
    cp1251::EncodeField(text, field, size);

    for (std::size_t i = 0; i < kMargin; ++i)
        Check(buffer[i] == kGuard);
    for (std::size_t i = kMargin + size; i < buffer.size(); ++i)
        Check(buffer[i] == kGuard);
    if (size == 0)
        return;
    const QByteArray encoded = cp1251::Encode(text);
    const std::size_t n = std::min<std::size_t>(encoded.size(), size - 1);
    Check(std::memcmp(field, encoded.constData(), n) == 0);
    for (std::size_t i = n; i < size; ++i)
        Check(field[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t fieldSize = data[0] % 65;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    CheckDecode(bytes);
    CheckDecodeField(bytes);

    // Any text, as typed in: encoding it twice changes nothing more.
    const QString typed = QString::fromUtf8(bytes);
    const QByteArray once = cp1251::Encode(typed);
    Check(cp1251::Encode(cp1251::Decode(once)) == once);
    CheckEncodeField(typed, fieldSize);
    CheckEncodeField(cp1251::Decode(bytes), fieldSize);
    return 0;
}

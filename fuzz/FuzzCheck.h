#pragma once

// Shared by the fuzz targets: a check that stops the run whatever the build
// type, and the rules every stored Windows-1251 text field keeps.
#include "platform/Cp1251.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

// Whether the single byte `b` has a character in Windows-1251 (0x98 has none).
inline bool HasCharacter(std::uint8_t b) {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const QString s = cp1251::Decode(QByteArray(1, static_cast<char>(i)));
            t[static_cast<std::size_t>(i)] = s.size() == 1 && s[0] != QChar::ReplacementCharacter;
        }
        return t;
    }();
    return table[b];
}

// A text field stored back after loading `in`: the text up to the first zero,
// cut so that a zero still fits, then zeros. A byte without a character may
// come back as another (never zero) byte.
inline void CheckFieldStoredBack(const std::uint8_t* in, const std::uint8_t* out,
                                 std::size_t size) {
    std::size_t i = 0;
    for (; i + 1 < size && in[i] != 0; ++i)
        Check(out[i] == in[i] || (!HasCharacter(in[i]) && out[i] != 0));
    for (; i < size; ++i)
        Check(out[i] == 0);
}

}  // namespace fuzz

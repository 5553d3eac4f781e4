/*
 * Converts between spaced hex text and bytes, so that tests can write and compare them in readable
 * form.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// "01 07 F7" <-> bytes, for tables of exact frames.
inline std::vector<std::uint8_t> Hex(const char* text) {
    // QByteArray::fromHex skips characters that are not hex digits, so a typing error gives other
    // bytes and no failure.
    const QByteArray raw = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    return raw.toHex(' ').toUpper().toStdString();
}

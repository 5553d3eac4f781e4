#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The file behind the unit's EEPROM: a 4-byte tag, a format byte, the image and
// a checksum byte that makes all bytes sum to 0xFF. A file of another size,
// tag, format or sum is refused as a whole.
class SimEepromFile {
public:
    // The image, or none with `error` set. A missing file is an error too, with
    // `missing` set so that the caller can start from factory settings quietly.
    static std::optional<std::vector<std::uint8_t>> Load(const QString& path, std::size_t imageSize,
                                                         QString* error, bool* missing = nullptr);
    // Replaces the file as a whole (written beside it, then renamed).
    static bool Save(const QString& path, std::span<const std::uint8_t> image, QString* error);
};

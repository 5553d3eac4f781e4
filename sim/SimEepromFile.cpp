/*
 * An EEPROM image is stored as a tag, a format byte, the image itself and one checksum byte. Save
 * chooses the checksum so that all bytes of the file add up to 0xFF in the low eight bits, and
 * Load accepts a file only if size, tag, format and this sum agree. Both report failure through
 * the return value and an optional error text.
 */
#include "sim/SimEepromFile.h"

#include <QFile>
#include <QSaveFile>

#include <numeric>

namespace {
constexpr char kTag[4] = {'K', 'V', 'U', 'E'};
constexpr std::uint8_t kFormat = 1;
// The tag is a plain array without a closing zero, so the header is 5 bytes.
constexpr std::size_t kHeaderSize = sizeof(kTag) + 1;

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> SimEepromFile::Load(const QString& path,
                                                             std::size_t imageSize, QString* error,
                                                             bool* missing) {
    if (missing)
        *missing = false;
    QFile file(path);
    // Checked before opening, so the caller can tell an absent file from one that exists but
    // cannot be read.
    if (!file.exists()) {
        if (missing)
            *missing = true;
        SetError(error, QStringLiteral("%1: no such file").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const std::size_t expected = kHeaderSize + imageSize + 1;
    // Read one byte more than expected, so that a longer file is noticed without
    // reading all of it.
    const QByteArray bytes = file.read(static_cast<qint64>(expected + 1));
    // A shorter file fails here as well, which makes the fixed positions used below valid.
    if (static_cast<std::size_t>(bytes.size()) != expected) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (size)").arg(path));
        return std::nullopt;
    }
    if (!bytes.startsWith(QByteArray(kTag, sizeof(kTag))) ||
        static_cast<std::uint8_t>(bytes[sizeof(kTag)]) != kFormat) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (tag)").arg(path));
        return std::nullopt;
    }
    // The sum includes the stored checksum byte, which is why it is compared with 0xFF and not
    // with that byte.
    const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0u, [](unsigned a, char c) {
        return a + static_cast<std::uint8_t>(c);
    });
    if ((sum & 0xFF) != 0xFF) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (checksum)").arg(path));
        return std::nullopt;
    }
    // Drops the header in front and the checksum at the end, leaving exactly imageSize bytes.
    return std::vector<std::uint8_t>(bytes.begin() + kHeaderSize, bytes.end() - 1);
}

bool SimEepromFile::Save(const QString& path, std::span<const std::uint8_t> image, QString* error) {
    QByteArray bytes(kTag, sizeof(kTag));
    bytes.append(static_cast<char>(kFormat));
    bytes.append(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0u, [](unsigned a, char c) {
        return a + static_cast<std::uint8_t>(c);
    });
    // Fills the sum up to 0xFF: if the bytes so far add up to 0x1234, the checksum is 0xCB and the
    // total 0x12FF.
    bytes.append(static_cast<char>(0xFF - (sum & 0xFF)));

    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves the earlier image intact. The three steps stop at the first failure, whose
    // error text is reported.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        SetError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

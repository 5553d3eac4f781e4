/*
 * Loads and saves the EEPROM image wrapped in a tag, a format byte and a checksum. Load checks the
 * size first, then the tag and format, then the sum, and hands out the bare image only when all of
 * them match. Save builds the same layout and replaces the file in one step. The image size is not
 * stored as a field, so Load must be given the size that was saved.
 */
#include "sim/SimEepromFile.h"

#include "platform/FileIo.h"

#include <cerrno>

#include <numeric>

namespace {
constexpr char kTag[4] = {'K', 'V', 'U', 'E'};
constexpr std::uint8_t kFormat = 1;
constexpr std::size_t kHeaderSize = sizeof(kTag) + 1;

// The caller may pass a null error when it does not want the text.
void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}
// The simulator speaks English only: its own words for a file of another kind.
QString FailureText(const QString& path, const file_io::Failure& failure) {
    return QStringLiteral("%1: %2").arg(
        path, failure.error != 0 ? failure.reason : QStringLiteral("not a regular file"));
}

QString ReadFailureText(const QString& path, const file_io::Failure& failure) {
    if (failure.error == ENOENT)
        return QStringLiteral("%1: no such file").arg(path);
    return FailureText(path, failure);
}
}  // namespace

std::optional<std::vector<std::uint8_t>> SimEepromFile::Load(const QString& path,
                                                             std::size_t imageSize, QString* error,
                                                             bool* missing) {
    // Cleared first, so it ends up true only for ENOENT and not for a damaged or unreadable file.
    if (missing)
        *missing = false;
    // The last 1 is the checksum byte: a 512-byte image makes a file of 5 + 512 + 1 = 518 bytes.
    const std::size_t expected = kHeaderSize + imageSize + 1;
    // Read one byte more than expected, so that a longer file is noticed without
    // reading all of it.
    QByteArray bytes;
    if (const file_io::Failure failure =
            file_io::ReadRegular(path, static_cast<std::int64_t>(expected + 1), bytes)) {
        if (missing)
            *missing = failure.error == ENOENT;
        SetError(error, ReadFailureText(path, failure));
        return std::nullopt;
    }
    // Also guards the code below, which indexes the format byte and cuts off both ends without
    // further checks.
    if (static_cast<std::size_t>(bytes.size()) != expected) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (size)").arg(path));
        return std::nullopt;
    }
    if (!bytes.startsWith(QByteArray(kTag, sizeof(kTag))) ||
        static_cast<std::uint8_t>(bytes[sizeof(kTag)]) != kFormat) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (tag)").arg(path));
        return std::nullopt;
    }
    // The stored checksum is part of the sum. The cast matters where char is signed: there a byte
    // of 0x80 would count as -128.
    const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0u, [](unsigned a, char c) {
        return a + static_cast<std::uint8_t>(c);
    });
    if ((sum & 0xFF) != 0xFF) {
        SetError(error, QStringLiteral("%1: not an EEPROM image (checksum)").arg(path));
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin() + kHeaderSize, bytes.end() - 1);
}

bool SimEepromFile::Save(const QString& path, std::span<const std::uint8_t> image, QString* error) {
    QByteArray bytes(kTag, sizeof(kTag));
    bytes.append(static_cast<char>(kFormat));
    bytes.append(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
    const unsigned sum = std::accumulate(bytes.begin(), bytes.end(), 0u, [](unsigned a, char c) {
        return a + static_cast<std::uint8_t>(c);
    });
    // For image bytes 10 and 20 the sum is 316 + 30 = 346, or 0x15A, so the checksum is 0xFF -
    // 0x5A = 0xA5 and the total 0x1FF ends in 0xFF.
    bytes.append(static_cast<char>(0xFF - (sum & 0xFF)));

    const file_io::Failure failure = file_io::ReplaceWhole(path, bytes);
    if (failure)
        SetError(error, FailureText(path, failure));
    return !failure;
}

/*
 * Copies chosen settings into or out of a read image by looking up each field's table row, with
 * mode-dependent fields filtered by the modes that the image itself holds.
 */
#include "link/ReadImageFields.h"

#include "link/BlockImageLayout.h"

using namespace block_image;

// The modes first, so that a setpoint laid over with its mode goes into the
// slot of that mode.
void LayOverReadImage(BlockLink::ReadImage& image, const BlockSettings& settings,
                      std::span<const SettingId> fields) {
    for (SettingId field : fields) {
        const ImageField& row = ImageFieldOf(field);
        if (row.when.mode == nullptr) {
            PutInReadImage(image, row, settings);
        }
    }
    // Taken after the first pass, so the modes just written count and the order of `fields` does
    // not matter: a tank setpoint listed before TankMode still lands.
    const BlockSettings modes = ModesInReadImage(image);
    for (SettingId field : fields) {
        const ImageField& row = ImageFieldOf(field);
        if (row.when.mode != nullptr && Applies(row, modes)) {
            PutInReadImage(image, row, settings);
        }
    }
}

void TakeFromReadImage(const BlockLink::ReadImage& image, BlockSettings& settings,
                       std::span<const SettingId> fields) {
    const BlockSettings modes = ModesInReadImage(image);
    for (SettingId field : fields) {
        const ImageField& row = ImageFieldOf(field);
        if (Applies(row, modes)) {
            GetFromReadImage(image, row, settings);
        }
    }
}

std::span<std::uint8_t> ReadImageBlock(BlockLink::ReadImage& image, std::uint8_t code) {
    const std::size_t start = ReadBlockStart(code);
    // This test must come before the length lookup, which indexes a table with the same code.
    if (start >= image.size()) {
        return {};
    }
    return std::span<std::uint8_t>(image).subspan(start, kReadBlockLengths[code]);
}

#pragma once

#include "link/BlockLengths.h"
#include "link/BlockLink.h"
#include "link/SettingId.h"
#include "model/SettingsMember.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Where each BlockSettings member sits in the read and the write image. One
// table describes both images; block_image::UnpackReadImage, PackSettings,
// LayOverReadImage and TakeFromReadImage all walk it.
namespace block_image {

// A byte inside a block: the block's code and the offset within its data.
struct BlockPlace {
    std::uint8_t block = 0;
    std::uint8_t offset = 0;
};

enum class Carry : std::uint8_t {
    Blocks,          // in both images; unpacked into BlockSettings
    ReadOnly,        // read image only (firmware version); unpacked into BlockSettings
    DisplayCommand,  // read image only, sent by the display command; not unpacked
};

struct WritePlace {
    std::uint8_t block = 0;
    std::uint8_t offset = 0;
    Carry carry = Carry::Blocks;
};
inline constexpr WritePlace kReadOnly{0, 0, Carry::ReadOnly};
inline constexpr WritePlace kDisplayCommand{0, 0, Carry::DisplayCommand};

// A setpoint or coefficient slot of a regulator block belongs to a member only
// while the regulator is in `value`; an empty condition always holds.
struct ModeCondition {
    std::uint8_t BlockSettings::*mode = nullptr;
    std::uint8_t value = 0;
};

struct ImageField {
    SettingId field;
    SettingsMember member;
    FieldKind kind;
    BlockPlace read;  // where the unpacking takes the value from
    WritePlace write;
    ModeCondition when{};
    // Block 0's copy of a regulator mode: laid over together with the
    // regulator block's byte, ignored by the unpacking.
    std::optional<BlockPlace> modeCopy{};
};

// The read blocks in read image order.
inline constexpr std::array<std::uint8_t, 8> kReadImageBlocks{0, 1, 2, 3, 4, 5, 6, 10};
inline constexpr std::uint8_t kWriteBlockCount = 8;

// First byte of read block `code` in the read image; the image size for a
// block the image does not hold.
constexpr std::size_t ReadBlockStart(std::uint8_t code) {
    std::size_t start = 0;
    for (std::uint8_t held : kReadImageBlocks) {
        if (held == code) {
            return start;
        }
        start += kReadBlockLengths[held];
    }
    return start;
}

constexpr std::size_t WriteBlockStart(std::uint8_t code) {
    std::size_t start = 0;
    for (std::uint8_t block = 0; block < code && block < kWriteBlockCount; ++block) {
        start += kWriteBlockLengths[block];
    }
    return start;
}

static_assert(ReadBlockStart(0xFF) == BlockLink::kReadImageSize);
static_assert(WriteBlockStart(kWriteBlockCount) == BlockLink::kWriteImageSize);

constexpr std::size_t ReadImageOffset(BlockPlace place) {
    return ReadBlockStart(place.block) + place.offset;
}

constexpr std::size_t WriteImageOffset(WritePlace place) {
    return WriteBlockStart(place.block) + place.offset;
}

// All rows, one per SettingId, in SettingId order.
std::span<const ImageField> ImageFields();
const ImageField& ImageFieldOf(SettingId field);

// The three regulator modes as the unpacking reads them from `image` (the
// regulator blocks' own bytes); the other members keep their defaults.
BlockSettings ModesInReadImage(const BlockLink::ReadImage& image);
bool Applies(const ImageField& row, const BlockSettings& modes);

// One row between BlockSettings and the read image; putting also fills the
// mode copy in block 0.
void PutInReadImage(BlockLink::ReadImage& image, const ImageField& row,
                    const BlockSettings& settings);
void GetFromReadImage(const BlockLink::ReadImage& image, const ImageField& row,
                      BlockSettings& settings);

}  // namespace block_image

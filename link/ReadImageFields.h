#pragma once

#include "link/BlockLink.h"
#include "link/SettingId.h"
#include "model/BlockSettings.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

// Writes only `fields` of `settings` into the read image, at the places the
// unpacking reads them from. A regulator mode goes into block 0 and into its
// regulator's block. A mode-dependent setpoint or coefficient is written only
// when the image's regulator block holds its mode (after the modes among
// `fields` were laid over), into that mode's slot; otherwise nothing. A PWM
// setpoint fills its 16-bit slot with a zero high byte.
void LayOverReadImage(BlockLink::ReadImage& image, const BlockSettings& settings,
                      std::span<const SettingId> fields);

// Sets only `fields` of `settings` from the read image, as block_image::UnpackReadImage
// reads them: a mode from its regulator's block, a mode-dependent setpoint or
// coefficient only when the regulator block holds its mode (otherwise the
// member keeps its value). Unlike the unpacking, it also reaches the display
// contrast and backlight (block 1 bytes 5 and 6).
void TakeFromReadImage(const BlockLink::ReadImage& image, BlockSettings& settings,
                       std::span<const SettingId> fields);

// The same with a braced list: LayOverReadImage(image, settings, {SettingId::TankMode}).
inline void LayOverReadImage(BlockLink::ReadImage& image, const BlockSettings& settings,
                             std::initializer_list<SettingId> fields) {
    LayOverReadImage(image, settings, std::span<const SettingId>(fields.begin(), fields.size()));
}
inline void TakeFromReadImage(const BlockLink::ReadImage& image, BlockSettings& settings,
                              std::initializer_list<SettingId> fields) {
    TakeFromReadImage(image, settings, std::span<const SettingId>(fields.begin(), fields.size()));
}

// The bytes of read block `code` inside the image, for a page that reads
// single blocks; empty for a block that the image does not hold.
std::span<std::uint8_t> ReadImageBlock(BlockLink::ReadImage& image, std::uint8_t code);

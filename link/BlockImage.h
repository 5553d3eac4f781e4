#pragma once

#include "link/BlockLink.h"
#include "model/BlockSettings.h"

// The whole-set transfers between the unit and a link's read and write
// images, and the conversions between those images and BlockSettings,
// walking the image table.
namespace block_image {

// Reads every block of the read image into its place; stops at the first
// block that fails.
bool ReadAllBlocks(BlockLink& link, const BlockLink::BlockStep& step = {});
// Sends every block of the write image; stops at the first block refused.
bool WriteAllBlocks(BlockLink& link, const BlockLink::BlockStep& step = {});
// Fills the write image from the read image; with a non-null `settings`
// also sets those settings from the read image.
void UnpackReadImage(BlockLink& link, BlockSettings* settings);
// Fills the write image from `settings`.
void PackSettings(BlockLink& link, const BlockSettings& settings);

}  // namespace block_image

#include "link/BlockImage.h"

#include "link/BlockImageLayout.h"

#include <algorithm>

namespace block_image {

bool ReadAllBlocks(BlockLink& link, const BlockLink::BlockStep& step) {
    BlockLink::ReadImage& image = link.readImage();
    int number = 0;
    for (std::uint8_t code : kReadImageBlocks) {
        if (step)
            step(++number, static_cast<int>(kReadImageBlocks.size()));
        if (!link.ReadBlock(code, BlockLink::ReadBlockLength(code),
                            image.data() + ReadBlockStart(code)))
            return false;
    }
    return true;
}

bool WriteAllBlocks(BlockLink& link, const BlockLink::BlockStep& step) {
    const BlockLink::WriteImage& image = link.writeImage();
    for (std::uint8_t code = 0; code < kWriteBlockCount; ++code) {
        if (step)
            step(code + 1, kWriteBlockCount);
        if (!link.WriteBlock(code, BlockLink::WriteBlockLength(code),
                             image.data() + WriteBlockStart(code)))
            return false;
    }
    return true;
}

// Every row's bytes go to the write image whatever the modes (together the
// rows cover it); the settings take a mode-dependent member only while its
// regulator block holds its mode.
void UnpackReadImage(BlockLink& link, BlockSettings* settings) {
    const BlockLink::ReadImage& readImage = link.readImage();
    BlockLink::WriteImage& writeImage = link.writeImage();
    const BlockSettings modes = ModesInReadImage(readImage);
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry == Carry::Blocks) {
            std::copy_n(readImage.begin() + ReadImageOffset(row.read), WidthOf(row.kind),
                        writeImage.begin() + WriteImageOffset(row.write));
        }
        if (settings && row.write.carry != Carry::DisplayCommand && Applies(row, modes))
            GetFromReadImage(readImage, row, *settings);
    }
}

// A slot whose mode is not the regulator's, or a mode outside the tables,
// is sent as zeros.
void PackSettings(BlockLink& link, const BlockSettings& settings) {
    BlockLink::WriteImage& writeImage = link.writeImage();
    writeImage.fill(0);
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry == Carry::Blocks && Applies(row, settings))
            PutSetting(writeImage, WriteImageOffset(row.write), row.kind, row.member, settings);
    }
}

}  // namespace block_image

// The whole-set transfers of BlockLink and the conversions between its read
// image, its write image and BlockSettings, walking the image table.
#include "link/BlockLink.h"

#include "link/BlockImageLayout.h"

#include <algorithm>

using namespace block_image;

bool BlockLink::ReadAllBlocks(const BlockStep& step) {
    int number = 0;
    for (std::uint8_t code : kReadImageBlocks) {
        if (step)
            step(++number, static_cast<int>(kReadImageBlocks.size()));
        if (!ReadBlock(code, ReadBlockLength(code), readImage_.data() + ReadBlockStart(code))) {
            return false;
        }
    }
    return true;
}

bool BlockLink::WriteAllBlocks(const BlockStep& step) {
    for (std::uint8_t code = 0; code < kWriteBlockCount; ++code) {
        if (step)
            step(code + 1, kWriteBlockCount);
        if (!WriteBlock(code, WriteBlockLength(code), writeImage_.data() + WriteBlockStart(code))) {
            return false;
        }
    }
    return true;
}

// Every row's bytes go to the write image whatever the modes (together the
// rows cover it); the settings take a mode-dependent member only while its
// regulator block holds its mode.
void BlockLink::UnpackReadImage(BlockSettings* settings) {
    const BlockSettings modes = ModesInReadImage(readImage_);
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry == Carry::Blocks) {
            std::copy_n(readImage_.begin() + ReadImageOffset(row.read), WidthOf(row.kind),
                        writeImage_.begin() + WriteImageOffset(row.write));
        }
        if (settings && row.write.carry != Carry::DisplayCommand && Applies(row, modes)) {
            GetFromReadImage(readImage_, row, *settings);
        }
    }
}

// A slot whose mode is not the regulator's, or a mode outside the tables,
// is sent as zeros.
void BlockLink::PackSettings(const BlockSettings& settings) {
    writeImage_.fill(0);
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry == Carry::Blocks && Applies(row, settings)) {
            PutSetting(writeImage_, WriteImageOffset(row.write), row.kind, row.member, settings);
        }
    }
}

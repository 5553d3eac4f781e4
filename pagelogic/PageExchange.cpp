/*
 * Runs the pages' reads and writes over the block link without touching the document's settings. A
 * write reads the unit, lays the chosen fields over that image, converts it and sends it; a read
 * returns a function that the caller applies to its settings later.
 */
#include "pagelogic/PageExchange.h"
#include "link/BlockImage.h"

#include <algorithm>

namespace page_exchange {

CommandResult WriteOverUnit(BlockLink& link, const BlockSettings& applied, const Fields& fields,
                            const QString& writeFailed, const FitToUnit& fit) {
    CommandResult result;
    if (!block_image::ReadAllBlocks(link)) {
        result.Fail(ReadFailed());
        return result;
    }
    // A copy, so that `fit` can adjust values to the unit's image without changing the caller's
    // settings.
    BlockSettings laid = applied;
    if (fit)
        fit(link.readImage(), laid);
    // Changes the link's read image in place, so it must come before the conversion that works
    // from that image.
    LayOverReadImage(link.readImage(), laid, fields);
    block_image::UnpackReadImage(link, nullptr);
    if (!block_image::WriteAllBlocks(link))
        result.Fail(writeFailed);
    return result;
}

CommandResult Commit(BlockLink& link) {
    CommandResult result;
    if (!link.CommitEeprom())
        result.Fail(CommitFailed());
    return result;
}

ImageRead ReadAll(BlockLink& link) {
    ImageRead read;
    if (block_image::ReadAllBlocks(link))
        read.image = link.readImage();
    else
        read.result.Fail(ReadFailed());
    return read;
}

BlockReads ReadBlocks(BlockLink& link, std::span<const BlockRequest> requests) {
    BlockReads reads;
    for (const BlockRequest& request : requests) {
        BlockData data{request.code,
                       std::vector<std::uint8_t>(BlockLink::ReadBlockLength(request.code))};
        if (!link.ReadBlock(request.code, data.bytes.size(), data.bytes.data())) {
            reads.result.Fail(request.failed);
            break;
        }
        reads.arrived.push_back(std::move(data));
    }
    return reads;
}

void PutBlock(BlockLink::ReadImage& image, const BlockData& block) {
    const std::span<std::uint8_t> place = ReadImageBlock(image, block.code);
    if (place.size() == block.bytes.size())
        std::copy(block.bytes.begin(), block.bytes.end(), place.begin());
}

PageRead ReadFields(BlockLink& link, const Fields& fields) {
    ImageRead read = ReadAll(link);
    PageRead result{read.result, {}};
    if (read.image) {
        // Image and field list are captured by value, so the function needs neither the link nor
        // the arguments when it runs. After a failed read `store` stays empty and must not be
        // called.
        result.store = [image = *read.image, fields](BlockSettings& settings) {
            TakeFromReadImage(image, settings, fields);
        };
    }
    return result;
}

}  // namespace page_exchange

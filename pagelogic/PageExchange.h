#pragma once

#include "engine/CommandResult.h"
#include "link/BlockLink.h"
#include "link/ReadImageFields.h"
#include "model/BlockSettings.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The exchanges of the unit pages with the unit, as the bodies of their
// jobs: each uses only the link and the values it is given, and returns the
// messages to show, in order.
namespace page_exchange {

using Fields = std::vector<SettingId>;

// Fits the applied settings to what the unit reported before they are laid
// over its image (for a page that owns only part of a byte).
using FitToUnit = std::function<void(const BlockLink::ReadImage& unit, BlockSettings& applied)>;

inline QString ReadFailed() {
    return QCoreApplication::translate("page_exchange", "Ошибка чтения из блока");
}
inline QString WriteFailed() {
    return QCoreApplication::translate("page_exchange", "Ошибка записи в блок");
}
inline QString CommitFailed() {
    return QCoreApplication::translate("page_exchange", "Ошибка записи в ПЗУ блока");
}

// "Записать в блок" of a block page: reads all blocks (nothing is sent when
// that fails), lays only `fields` of `applied` over the unit's own image,
// converts it and writes all blocks. The unit's other settings go back
// exactly as it reported them.
CommandResult WriteOverUnit(BlockLink& link, const BlockSettings& applied, const Fields& fields,
                            const QString& writeFailed = WriteFailed(), const FitToUnit& fit = {});

// The unit's blocks could not be read, so the write sent nothing.
inline bool NothingSent(const CommandResult& write) {
    return !write.ok && write.messages.value(0) == ReadFailed();
}

// The EEPROM commit that follows a page's write, whatever the write did.
CommandResult Commit(BlockLink& link);

// A read of all blocks: the unit's image, or the message.
struct ImageRead {
    std::optional<BlockLink::ReadImage> image;
    CommandResult result;
};
ImageRead ReadAll(BlockLink& link);

// Single-block reads in order, stopping at the first that fails with its own
// message; the blocks read before it are kept.
struct BlockRequest {
    std::uint8_t code;
    QString failed;
};
struct BlockData {
    std::uint8_t code = 0;
    std::vector<std::uint8_t> bytes;
};
struct BlockReads {
    std::vector<BlockData> arrived;
    CommandResult result;
};
BlockReads ReadBlocks(BlockLink& link, std::span<const BlockRequest> requests);
// Puts a block that arrived where a read of all blocks would put it, so that
// its fields can be taken from `image`; a block the image does not hold is
// left out.
void PutBlock(BlockLink::ReadImage& image, const BlockData& block);

// A page's read as its job gives it to the page: the messages, and how to
// store what arrived into the document's settings (only the page's fields).
struct PageRead {
    CommandResult result;
    std::function<void(BlockSettings&)> store;
};

// Reads all blocks; stores `fields` from them. Of the set-points of a
// regulator's modes only those of the mode read are taken.
PageRead ReadFields(BlockLink& link, const Fields& fields);

}  // namespace page_exchange

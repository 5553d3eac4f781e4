/*
 * Finds the bytes a unit does not hold as they were sent, and reports them in one CommandResult.
 * ReadBack reads the blocks again, has CompareBlocks and, for a state write, CompareState collect
 * Difference records, and lets DifferenceText turn them into the operator's message.
 * ReadBackDisplay does the same for the display command, through CompareDisplay and a single
 * block. The rows of ImageFields place a setting in both the write image and the read image, and a
 * lookup built from them once links the two. The comparing functions work on bytes alone and need
 * no link.
 */
#include "engine/WriteCheck.h"

#include "engine/JobSteps.h"
#include "engine/UnitJob.h"
#include "labels/SettingLabels.h"
#include "link/BlockCodes.h"
#include "link/BlockImage.h"
#include "link/BlockImageLayout.h"

#include <QCoreApplication>

#include <array>
#include <set>
#include <utility>

namespace write_check {
namespace {

using namespace block_image;

constexpr std::size_t kShownDifferences = 10;

// For each byte of the write image, the read image bytes that carry it.
using Carriers = std::array<std::set<std::size_t>, BlockLink::kWriteImageSize>;

// Inverts the field table: rows not carried by the blocks are passed over, and a write byte that
// no row claims keeps an empty set, so CompareBlocks never reports it. Rows that share a write
// byte add their read places to the same set.
Carriers BuildCarriers() {
    Carriers carriers;
    for (const ImageField& row : ImageFields()) {
        if (row.write.carry != Carry::Blocks)
            continue;
        const std::size_t to = WriteImageOffset(row.write);
        for (std::size_t i = 0; i < WidthOf(row.kind); ++i) {
            // Both images hold a field's bytes in the same order, so byte i of a two-byte field is
            // sought at byte i of its read place.
            carriers[to + i].insert(ReadImageOffset(row.read) + i);
            if (row.modeCopy)
                carriers[to + i].insert(ReadImageOffset(*row.modeCopy) + i);
        }
    }
    return carriers;
}

// Built at the first call and shared from then on; the language makes that first call safe when
// two threads meet in it.
const Carriers& CarriersOfWriteImage() {
    static const Carriers carriers = BuildCarriers();
    return carriers;
}

// Walks on while the next block starts at or before `at`. If block 1 started at 20, byte 19 would
// be block 0, byte 19, and byte 23 would be block 1, byte 3. The last block has no upper check, so
// `at` must lie inside the write image.
std::pair<std::uint8_t, std::uint8_t> WritePlaceOf(std::size_t at) {
    std::uint8_t block = 0;
    while (block + 1 < kWriteBlockCount && WriteBlockStart(block + 1) <= at)
        ++block;
    return {block, static_cast<std::uint8_t>(at - WriteBlockStart(block))};
}

// The regulator modes as the written image carries them.
BlockSettings ModesSent(const BlockLink::WriteImage& sent) {
    // Only the three modes are filled in; the other settings keep their defaults, so the result
    // serves for Applies and not as a record of what was sent.
    BlockSettings modes;
    for (SettingId mode : {SettingId::TankMode, SettingId::ResMode, SettingId::ValveMode}) {
        const ImageField& row = ImageFieldOf(mode);
        modes.*std::get<std::uint8_t BlockSettings::*>(row.member) =
            sent[WriteImageOffset(row.write)];
    }
    return modes;
}

// The setting whose bytes hold write image byte `at` under the sent modes.
QString SettingAt(std::size_t at, const BlockSettings& modes) {
    // More than one row may cover a byte; Applies picks the one that has a meaning under the modes
    // just written. With no such row the name stays empty, and LineOf then leaves out the
    // brackets.
    for (const ImageField& row : ImageFields()) {
        const std::size_t from = WriteImageOffset(row.write);
        if (row.write.carry == Carry::Blocks && from <= at && at < from + WidthOf(row.kind) &&
            Applies(row, modes)) {
            return setting_labels::TextOf(setting_labels::LabelOf(row.field));
        }
    }
    return QString();
}

QString ByteText(std::uint8_t value) {
    // Decimal first, then at least two hex digits: 10 gives "10 (0x0a)".
    return QStringLiteral("%1 (0x%2)").arg(value).arg(value, 2, 16, QLatin1Char('0'));
}

QString LineOf(const Difference& d) {
    QString place = QCoreApplication::translate("write_check", "блок %1, байт %2");
    if (d.carrier == Carrier::State)
        place = QCoreApplication::translate("write_check", "байт состояния (блок %1, байт %2)");
    if (d.carrier == Carrier::Display)
        place = QCoreApplication::translate("write_check", "команда дисплея (блок %1, байт %2)");
    const QString setting =
        d.setting.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(d.setting);
    // The setting's name is joined on after both numbers are filled in, so a percent sign in a
    // label cannot be taken for a place to fill.
    return place.arg(d.block).arg(d.offset) + setting +
           QCoreApplication::translate("write_check", ": записано ") + ByteText(d.sent) +
           QCoreApplication::translate("write_check", ", в контроллере ") + ByteText(d.read);
}

}  // namespace

std::vector<Difference> CompareBlocks(const BlockLink::WriteImage& sent,
                                      const BlockLink::ReadImage& read) {
    std::vector<Difference> differences;
    const Carriers& carriers = CarriersOfWriteImage();
    const BlockSettings modes = ModesSent(sent);
    for (std::size_t at = 0; at < sent.size(); ++at) {
        // Each read place must agree, not just one of them: a mode that arrived in its own place
        // but not in its copy is a difference.
        for (std::size_t from : carriers[at]) {
            if (read[from] == sent[at])
                continue;
            const auto [block, offset] = WritePlaceOf(at);
            differences.push_back(
                {block, offset, sent[at], read[from], Carrier::WriteBlock, SettingAt(at, modes)});
            // One entry per sent byte is enough, even when both of its read places differ; the
            // entry shows the first that does, in read image order.
            break;
        }
    }
    return differences;
}

std::optional<Difference> CompareState(const StateWrite& sent, std::uint8_t read) {
    // Bits outside the write's mask were not sent, so they are not judged. With mask 0xF0 and
    // value 0x10, a read 0x93 matches, since both give 0x10 under 0x30; a read 0xA3 gives 0x20 and
    // differs. With mask 0x0F no bit is left and nothing can differ.
    const std::uint8_t bits = sent.mask & kComparedStateBits;
    if ((sent.value & bits) == (read & bits))
        return std::nullopt;
    // The entry carries the whole bytes, not the masked ones, so the message may show them
    // differing in other bits too.
    return Difference{block_code::kState, 0, sent.value, read, Carrier::State, QString()};
}

std::vector<Difference> CompareDisplay(const BlockSettings& sent,
                                       std::span<const std::uint8_t> block1) {
    std::vector<Difference> differences;
    for (SettingId field : {SettingId::DisplayWindows, SettingId::DisplayContrast,
                            SettingId::DisplayBacklight, SettingId::UserWindowParams}) {
        const ImageField& row = ImageFieldOf(field);
        // Room for the widest of the four fields; a field wider than four bytes would need a
        // larger array here. PutSetting encodes the value just as it should stand in the block, so
        // plain bytes can be compared.
        std::array<std::uint8_t, 4> bytes{};
        PutSetting(bytes, 0, row.kind, row.member, sent);
        for (std::size_t i = 0; i < WidthOf(row.kind); ++i) {
            const std::size_t at = row.read.offset + i;
            // Bytes past the end of a short block are skipped, not counted as differences.
            if (at < block1.size() && block1[at] != bytes[i]) {
                differences.push_back({row.read.block, static_cast<std::uint8_t>(at), bytes[i],
                                       block1[at], Carrier::Display,
                                       setting_labels::TextOf(setting_labels::LabelOf(field))});
            }
        }
    }
    return differences;
}

// Meant for a list that is not empty, which both callers check first; an empty one would give the
// heading alone. Twelve differences give ten lines and a last one that counts 2 more.
QString DifferenceText(const std::vector<Difference>& differences) {
    QString text =
        QCoreApplication::translate("write_check", "Запись не подтвердилась чтением из блока:");
    for (std::size_t i = 0; i < differences.size() && i < kShownDifferences; ++i)
        text += QLatin1Char('\n') + LineOf(differences[i]);
    if (differences.size() > kShownDifferences) {
        text += QCoreApplication::translate("write_check", "\nи ещё %1 байт")
                    .arg(differences.size() - kShownDifferences);
    }
    return text;
}

CommandResult ReadBack(BlockLink& link, const BlockLink::WriteImage& sent,
                       const std::optional<StateWrite>& state, JobProgress* progress) {
    CommandResult result;
    // Called by ReadAllBlocks as it goes; without a progress object the reading runs silently.
    const auto step = [progress](int number, int count) {
        if (progress)
            progress->Step(QCoreApplication::translate("write_check", "Проверка: ") +
                           job_steps::Reading(number, count));
    };
    // A failed read says nothing about whether the write took, so the result speaks of an
    // unchecked write and no comparison is made.
    if (!block_image::ReadAllBlocks(link, step)) {
        result.Fail(QCoreApplication::translate("write_check",
                                                "Запись не проверена: ошибка чтения из блока"));
        return result;
    }
    // The link's read image is fresh only after ReadAllBlocks has succeeded, so this must follow
    // it.
    std::vector<Difference> differences = CompareBlocks(sent, link.readImage());
    if (state) {
        std::array<std::uint8_t, block_code::kStateSize> block{};
        if (!link.ReadBlock(block_code::kState, block.size(), block.data())) {
            result.Fail(QCoreApplication::translate("write_check",
                                                    "Запись не проверена: ошибка чтения из блока"));
            return result;
        }
        // Added last, so the state byte comes after the blocks in the message.
        if (const auto d = CompareState(*state, block[0]))
            differences.push_back(*d);
    }
    if (!differences.empty())
        result.Fail(DifferenceText(differences));
    return result;
}

CommandResult ReadBackDisplay(BlockLink& link, const BlockSettings& sent) {
    CommandResult result;
    const ImageField& windows = ImageFieldOf(SettingId::DisplayWindows);
    // Block number and length come from the row of the windows setting; the other display settings
    // are compared against this same block, so their rows must name it too.
    std::vector<std::uint8_t> block(BlockLink::ReadBlockLength(windows.read.block));
    if (!link.ReadBlock(windows.read.block, block.size(), block.data())) {
        result.Fail(QCoreApplication::translate("write_check",
                                                "Запись не проверена: ошибка чтения из блока"));
        return result;
    }
    const std::vector<Difference> differences = CompareDisplay(sent, block);
    if (!differences.empty())
        result.Fail(DifferenceText(differences));
    return result;
}

}  // namespace write_check

/*
 * Carries out the exchanges with the unit that move settings, and gathers their errors and
 * messages in a CommandResult. Both write commands go through WriteAll, which checks the ranges,
 * packs the image, writes the blocks, then the state byte, and reads back if asked; they differ in
 * the state mask and the error texts. Reading runs the other way, from the blocks through the
 * unpacked image to the state byte. The caller owns the settings, progress and marker, and the
 * last two may be null.
 */
#include "engine/UnitCommands.h"

#include "engine/JobSteps.h"
#include "engine/RecordCheck.h"
#include "engine/UnitJob.h"
#include "engine/WriteCheck.h"
#include "engine/WriteMarker.h"
#include "link/BlockCodes.h"
#include "link/BlockImage.h"
#include "link/BlockImageLayout.h"
#include "link/BlockLink.h"
#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"

#include <QCoreApplication>

#include <array>

namespace unit_commands {
namespace {
BlockLink::BlockStep Steps(JobProgress* progress, QString (*text)(int, int)) {
    // An empty function stands for "no progress", which is why MarkedSteps tests it before
    // calling.
    if (progress == nullptr)
        return {};
    // Holds the bare pointer, so the progress must outlive the block transfer.
    return [progress, text](int number, int count) { progress->Step(text(number, count)); };
}

// The steps of the progress, with the marker told how many blocks got through.
BlockLink::BlockStep MarkedSteps(JobProgress* progress, WriteMarker* marker) {
    BlockLink::BlockStep steps = Steps(progress, &job_steps::Writing);
    if (marker == nullptr)
        return steps;
    return [steps, marker](int number, int count) {
        // A step announces the block about to be written, so the ones before it are through: step
        // 3 reports 2. Step 1 has nothing to report, and the last block is reported by WriteAll
        // once the transfer has succeeded.
        if (number > 1)
            marker->Progress(number - 1);
        if (steps)
            steps(number, count);
    };
}

struct WriteTexts {
    QString blocksFailed;
    QString stateFailed;
};

CommandResult WriteAll(BlockLink& link, const BlockSettings& settings, JobProgress* progress,
                       std::uint8_t stateMask, const WriteTexts& texts, bool verify,
                       WriteMarker* marker) {
    CommandResult result;
    // Comes before packing and before the marker begins, so a refused record sends nothing and
    // leaves no mark of a started write.
    if (const auto refusal = record_check::WriteRefusal(settings)) {
        result.Fail(*refusal);
        return result;
    }
    block_image::PackSettings(link, settings);
    // Taken right after packing, as the reference that the read-back compares the unit with.
    const BlockLink::WriteImage sent = link.writeImage();
    if (marker)
        marker->Begin(StoreBlockSettings(settings), block_image::kWriteBlockCount);
    // A failure here does not end the function: the state byte is still tried, and the result can
    // carry both errors.
    const bool blocksWritten = block_image::WriteAllBlocks(link, MarkedSteps(progress, marker));
    if (!blocksWritten)
        result.Fail(texts.blocksFailed);
    else if (marker)
        marker->Progress(block_image::kWriteBlockCount);
    if (progress)
        progress->Step(QCoreApplication::translate("unit_commands", "Запись состояния"));
    const bool stateWritten = link.WriteState(settings.UnitState, stateMask);
    if (!stateWritten)
        result.Fail(texts.stateFailed);
    // The write ended and says how it went: only a program that never got here leaves the mark.
    if (marker)
        marker->Done();
    // After a failed block write a comparison would only repeat that error. A failed state write
    // alone still lets the blocks be compared, with `state` left empty.
    if (verify && blocksWritten) {
        std::optional<write_check::StateWrite> state;
        if (stateWritten)
            state = write_check::StateWrite{settings.UnitState, stateMask};
        result.Take(write_check::ReadBack(link, sent, state, progress));
    }
    return result;
}
}  // namespace

CommandResult ReadAllSettings(BlockLink& link, BlockSettings& settings, JobProgress* progress) {
    CommandResult result;
    if (!block_image::ReadAllBlocks(link, Steps(progress, &job_steps::Reading))) {
        result.Fail(QCoreApplication::translate("unit_commands", "Ошибка чтения из блока 1"));
        return result;
    }
    // The block values reach the settings before the state byte is read. If that second read
    // fails, they stay in place next to the old UnitState.
    block_image::UnpackReadImage(link, &settings);
    if (progress)
        progress->Step(QCoreApplication::translate("unit_commands", "Чтение состояния"));
    std::array<std::uint8_t, block_code::kStateSize> state{};
    if (!link.ReadBlock(block_code::kState, state.size(), state.data())) {
        result.Fail(QCoreApplication::translate("unit_commands", "Ошибка чтения из блока 2"));
        return result;
    }
    // Only the first byte of the state block goes into the settings.
    settings.UnitState = state[0];
    return result;
}

QString FirmwareVersionText(int major, int minor) {
    // Both numbers are padded to three places, so 1 and 2 give "  1.  2".
    QString text = QCoreApplication::translate("unit_commands", "Версия прошивки: %1")
                       .arg(QString::asprintf("%3d.%3d", major, minor));
    // Another version adds a line to the text but is no error; the command still succeeds.
    if (major != 1 || minor != 2)
        text += QCoreApplication::translate("unit_commands",
                                            "\nЭта программа работает с версией прошивки 1.2");
    return text;
}

CommandResult ReadFirmwareVersion(BlockLink& link, BlockSettings& settings) {
    CommandResult result;
    std::array<std::uint8_t, block_code::kParams0Size> block{};
    if (!link.ReadBlock(block_code::kParams0, block.size(), block.data())) {
        result.Fail(
            QCoreApplication::translate("unit_commands", "Ошибка при чтении данных из блока"));
        return result;
    }
    // Reached only after a good read, so a failed one keeps the version already in the settings.
    result.messages << FirmwareVersionText(block[0], block[1]);
    settings.FwVersionMajor = block[0];
    settings.FwVersionMinor = block[1];
    return result;
}

CommandResult WriteAllSettings(BlockLink& link, const BlockSettings& settings,
                               JobProgress* progress, bool verify, WriteMarker* marker) {
    // The mask 0xFF covers all eight bits of the state byte.
    return WriteAll(
        link, settings, progress, 0xFF,
        {QCoreApplication::translate("unit_commands", "Ошибка при записи данных в блок"),
         QCoreApplication::translate("unit_commands", "Ошибка при записи статуса в блок ")},
        verify, marker);
}

CommandResult WriteFormSettings(BlockLink& link, const BlockSettings& settings,
                                JobProgress* progress, bool verify, WriteMarker* marker) {
    // The mask 0xF0 covers bits 4 to 7, among them the stop permissions 0x10 and 0x20.
    return WriteAll(link, settings, progress, 0xF0,
                    {QCoreApplication::translate("unit_commands", "Ошибка при записи данных"),
                     QCoreApplication::translate("unit_commands", "Ошибка при записи состояния")},
                    verify, marker);
}

CommandResult CommitEeprom(BlockLink& link) {
    CommandResult result;
    if (!link.CommitEeprom())
        result.Fail(
            QCoreApplication::translate("unit_commands", "Ошибка команды записи в ПЗУ блока"));
    return result;
}

CommandResult ResetUnitStop(BlockLink& link) {
    CommandResult result;
    // Value 0x00 under mask 0x01 addresses bit 0 alone and sends it as zero; the other seven bits
    // are outside the mask, so no settings are needed here.
    if (!link.WriteState(0x00, 0x01))
        result.Fail(QStringLiteral("Error Write to block"));
    return result;
}

}  // namespace unit_commands

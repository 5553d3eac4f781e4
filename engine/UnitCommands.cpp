#include "engine/UnitCommands.h"

#include "engine/JobSteps.h"
#include "engine/RecordCheck.h"
#include "engine/UnitJob.h"
#include "engine/WriteCheck.h"
#include "link/BlockCodes.h"
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "model/BlockSettings.h"

#include <QCoreApplication>

#include <array>

namespace unit_commands {
namespace {
BlockLink::BlockStep Steps(JobProgress* progress, QString (*text)(int, int)) {
    if (progress == nullptr)
        return {};
    return [progress, text](int number, int count) { progress->Step(text(number, count)); };
}

CommandResult WriteAll(BlockLink& link, const BlockSettings& settings, JobProgress* progress,
                       std::uint8_t stateMask, const QString& blocksFailed,
                       const QString& stateFailed, bool verify) {
    CommandResult result;
    if (const auto refusal = record_check::WriteRefusal(settings)) {
        result.Fail(*refusal);
        return result;
    }
    block_image::PackSettings(link, settings);
    const BlockLink::WriteImage sent = link.writeImage();
    const bool blocksWritten =
        block_image::WriteAllBlocks(link, Steps(progress, &job_steps::Writing));
    if (!blocksWritten)
        result.Fail(blocksFailed);
    if (progress)
        progress->Step(QCoreApplication::translate("unit_commands", "Запись состояния"));
    const bool stateWritten = link.WriteState(settings.UnitState, stateMask);
    if (!stateWritten)
        result.Fail(stateFailed);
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
    block_image::UnpackReadImage(link, &settings);
    if (progress)
        progress->Step(QCoreApplication::translate("unit_commands", "Чтение состояния"));
    std::array<std::uint8_t, block_code::kStateSize> state{};
    if (!link.ReadBlock(block_code::kState, state.size(), state.data())) {
        result.Fail(QCoreApplication::translate("unit_commands", "Ошибка чтения из блока 2"));
        return result;
    }
    settings.UnitState = state[0];
    return result;
}

QString FirmwareVersionText(int major, int minor) {
    QString text = QCoreApplication::translate("unit_commands", "Версия прошивки: %1")
                       .arg(QString::asprintf("%3d.%3d", major, minor));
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
    result.messages << FirmwareVersionText(block[0], block[1]);
    settings.FwVersionMajor = block[0];
    settings.FwVersionMinor = block[1];
    return result;
}

CommandResult WriteAllSettings(BlockLink& link, const BlockSettings& settings,
                               JobProgress* progress, bool verify) {
    return WriteAll(
        link, settings, progress, 0xFF,
        QCoreApplication::translate("unit_commands", "Ошибка при записи данных в блок"),
        QCoreApplication::translate("unit_commands", "Ошибка при записи статуса в блок "), verify);
}

CommandResult WriteFormSettings(BlockLink& link, const BlockSettings& settings,
                                JobProgress* progress, bool verify) {
    return WriteAll(link, settings, progress, 0xF0,
                    QCoreApplication::translate("unit_commands", "Ошибка при записи данных"),
                    QCoreApplication::translate("unit_commands", "Ошибка при записи состояния"),
                    verify);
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
    if (!link.WriteState(0x00, 0x01))
        result.Fail(QStringLiteral("Error Write to block"));
    return result;
}

}  // namespace unit_commands

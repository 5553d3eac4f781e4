/*
 * Carries out the user's commands on the controller settings, moving them between the document,
 * the unit, the settings store and parameter files. doc_.Settings is the hub: reads and loads fill
 * it, writes and saves take from it. Traffic with the unit goes through link_, where settings are
 * packed into an image before the blocks are written and unpacked after they are read. Most
 * commands report failure through a CommandResult.
 */
#include "monitor/SettingsCommands.h"

#include "link/BlockCodes.h"
#include "link/BlockLink.h"
#include "model/KorDoc.h"
#include "monitor/ParamFile.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QByteArray>

#include <algorithm>
#include <array>

namespace {
QString ErrorOpen(const QString& path) {
    return QStringLiteral("Error open %1").arg(path);
}
}  // namespace

CSettingsCommands::CSettingsCommands(CKorDoc& doc, CBlockLink& link, SettingsStore& store)
    : doc_(doc), link_(link), store_(store) {}

// Needs two reads: the parameter blocks, then the state block. A failure of the first leaves the
// document as it was; a failure of the second comes after Settings has been filled from the image.
CommandResult CSettingsCommands::ReadAllSettings() {
    CommandResult result;
    if (!link_.ReadAllBlocks()) {
        result.Fail(QStringLiteral("Ошибка чтения из блока 1"));
        return result;
    }
    link_.UnpackReadImage(&doc_.Settings);
    std::array<std::uint8_t, block_code::kStateSize> state{};
    if (!link_.ReadBlock(block_code::kState, state.size(), state.data())) {
        result.Fail(QStringLiteral("Ошибка чтения из блока 2"));
        return result;
    }
    // UnitState is set last and from the state block, of which only the first byte is used.
    doc_.Settings.UnitState = state[0];
    return result;
}

QString CSettingsCommands::FirmwareVersionText(int major, int minor) {
    // Each number is padded to three places, so 1 and 2 give "  1.  2". The second line is added
    // for every version but 1.2, for example 1.3 or 2.2.
    QString text = QString::asprintf("Версия прошивки: %3d.%3d", major, minor);
    if (major != 1 || minor != 2)
        text += QStringLiteral("\nЭта программа работает с версией прошивки 1.2");
    return text;
}

CommandResult CSettingsCommands::ReadFirmwareVersion() {
    CommandResult result;
    std::array<std::uint8_t, block_code::kParams0Size> block{};
    if (!link_.ReadBlock(block_code::kParams0, block.size(), block.data())) {
        result.Fail(QStringLiteral("Ошибка при чтении данных из блока"));
        return result;
    }
    // Another version adds a line to the message but is not reported as a failure, and both
    // numbers are stored either way.
    result.messages << FirmwareVersionText(block[0], block[1]);
    doc_.Settings.FwVersionMajor = block[0];
    doc_.Settings.FwVersionMinor = block[1];
    return result;
}

CommandResult CSettingsCommands::WriteAllSettings() {
    CommandResult result;
    // WriteAllBlocks sends what was packed, so packing must come first. The state is written even
    // when the blocks have failed.
    link_.PackSettings(doc_.Settings);
    if (!link_.WriteAllBlocks())
        result.Fail(QStringLiteral("Ошибка при записи данных в блок"));
    if (!link_.WriteState(doc_.Settings.UnitState, 0xFF))
        result.Fail(QStringLiteral("Ошибка при записи статуса в блок "));
    return result;
}

CommandResult CSettingsCommands::WriteFormSettings() {
    CommandResult result;
    link_.PackSettings(doc_.Settings);
    if (!link_.WriteAllBlocks())
        result.Fail(QStringLiteral("Ошибка при записи данных"));
    // Differs from WriteAllSettings in the second argument, 0xF0 where that one passes 0xFF, and
    // in the messages.
    if (!link_.WriteState(doc_.Settings.UnitState, 0xF0))
        result.Fail(QStringLiteral("Ошибка при записи состояния"));
    return result;
}

CommandResult CSettingsCommands::ResetUnitStop() {
    CommandResult result;
    // Goes to the unit only; UnitState in the document keeps its value.
    if (!link_.WriteState(0x00, 0x01))
        result.Fail(QStringLiteral("Error Write to block"));
    return result;
}

CommandResult CSettingsCommands::CommitEeprom() {
    CommandResult result;
    // A separate command: the write methods here do not call it themselves.
    if (!link_.CommitEeprom())
        result.Fail(QStringLiteral("Ошибка команды записи в ПЗУ блока"));
    return result;
}

void CSettingsCommands::SaveToRegistry() {
    const BlockSettingsRecord record = StoreBlockSettings(doc_.Settings);
    store_.WriteBinary(keys::settings::kSection, keys::settings::kBlockCurSet,
                       QByteArray(reinterpret_cast<const char*>(record.data()), record.size()));
}

CommandResult CSettingsCommands::LoadFromRegistry() {
    CommandResult result;
    const auto bytes = store_.ReadBinary(keys::settings::kSection, keys::settings::kBlockCurSet);
    if (!bytes) {
        result.Fail(QStringLiteral("Нет в реестре"));
        return result;
    }
    // The record is a fixed array, so the size must match before the copy: longer data would run
    // past its end, shorter data would leave zeros in the tail.
    if (bytes->size() != static_cast<qsizetype>(kBlockSettingsRecordSize)) {
        result.Fail(QStringLiteral("Размер данных не соответствует нужному"));
        return result;
    }
    BlockSettingsRecord record{};
    std::copy(bytes->begin(), bytes->end(), record.begin());
    doc_.Settings = LoadBlockSettings(record);
    // Loading from the registry also writes to the unit, which LoadFromFile does not. If that
    // write fails, the document still holds the loaded settings.
    return WriteAllSettings();
}

CommandResult CSettingsCommands::SaveToFile(const QString& path) {
    CommandResult result;
    switch (param_file::Save(path, StoreBlockSettings(doc_.Settings))) {
        case param_file::Status::Ok:
            break;
        case param_file::Status::OpenFailed:
            result.Fail(ErrorOpen(path));
            break;
        case param_file::Status::WriteFailed:
        case param_file::Status::ReadFailed:
            result.Fail(QStringLiteral("Ошибка при записи файла"));
            break;
    }
    return result;
}

CommandResult CSettingsCommands::LoadFromFile(const QString& path) {
    CommandResult result;
    BlockSettingsRecord record{};
    switch (param_file::Load(path, record)) {
        case param_file::Status::Ok:
            // The document changes only on this path; a failed load leaves it alone.
            doc_.Settings = LoadBlockSettings(record);
            break;
        case param_file::Status::OpenFailed:
            result.Fail(ErrorOpen(path));
            break;
        case param_file::Status::ReadFailed:
        case param_file::Status::WriteFailed:
            result.Fail(QStringLiteral("Ошибка при чтении файла"));
            break;
    }
    return result;
}

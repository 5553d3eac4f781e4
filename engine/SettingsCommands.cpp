/*
 * Moves one settings record between the unit, the settings store and a file. The commands for the
 * unit hand the shared settings and the link on to unit_commands, while those for the store and
 * files work on the packed form that StoreBlockSettings makes and LoadBlockSettings turns back.
 * The latter are static functions with thin members over them, so they also serve callers without
 * a link. A load replaces the settings only once the whole record has been read, and
 * LoadFromRegistry alone goes on to write the unit.
 */
#include "engine/SettingsCommands.h"

#include "engine/UnitCommands.h"
#include "files/SettingsRecordFile.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>

namespace {
QString ErrorOpen(const QString& path) {
    return QStringLiteral("Error open %1").arg(path);
}
}  // namespace

SettingsCommands::SettingsCommands(UnitSettings& unit, BlockLink& link, SettingsStore& store)
    : unit_(unit), link_(link), store_(store) {}

CommandResult SettingsCommands::ReadAllSettings() {
    return unit_commands::ReadAllSettings(link_, unit_.Settings, nullptr);
}

CommandResult SettingsCommands::ReadFirmwareVersion() {
    return unit_commands::ReadFirmwareVersion(link_, unit_.Settings);
}

CommandResult SettingsCommands::WriteAllSettings() {
    // Runs without progress and without reading the blocks back; the marker, when set, follows how
    // far the write has got.
    return unit_commands::WriteAllSettings(link_, unit_.Settings, nullptr, false, marker_);
}

CommandResult SettingsCommands::WriteFormSettings() {
    // Differs from WriteAllSettings in the error texts and in the state mask, 0xF0 against 0xFF:
    // the lower four bits of the state byte stay out of this write.
    return unit_commands::WriteFormSettings(link_, unit_.Settings, nullptr, false, marker_);
}

CommandResult SettingsCommands::ResetUnitStop() {
    return unit_commands::ResetUnitStop(link_);
}

CommandResult SettingsCommands::CommitEeprom() {
    return unit_commands::CommitEeprom(link_);
}

void SettingsCommands::SaveToRegistry() {
    SaveToRegistry(unit_, store_);
}

CommandResult SettingsCommands::LoadFromRegistry() {
    CommandResult result = LoadRecordFromRegistry(unit_, store_);
    // A missing or wrong-sized record ends the command here, before anything is sent to the unit.
    if (!result.ok)
        return result;
    // The loaded record is already in unit_ by now, and it stays there even when this write fails.
    return WriteAllSettings();
}

CommandResult SettingsCommands::SaveToFile(const QString& path) {
    return SaveToFile(unit_, path);
}

CommandResult SettingsCommands::LoadFromFile(const QString& path) {
    return LoadFromFile(unit_, path);
}

void SettingsCommands::SaveToRegistry(const UnitSettings& unit, SettingsStore& store) {
    const BlockSettingsRecord record = StoreBlockSettings(unit.Settings);
    // QByteArray makes its own copy of the bytes, so the local record may end with this function.
    store.WriteBinary(keys::settings::kSection, keys::settings::kBlockCurSet,
                      QByteArray(reinterpret_cast<const char*>(record.data()), record.size()));
}

SettingsCommands::RecordLoad SettingsCommands::ReadRecordFromRegistry(UnitSettings& unit,
                                                                      const SettingsStore& store) {
    const auto bytes = store.ReadBinary(keys::settings::kSection, keys::settings::kBlockCurSet);
    if (!bytes)
        return RecordLoad::Missing;
    // The size must match exactly before the copy below, which checks no bounds: a longer value
    // would run past the array, and a shorter one would leave zeros in its tail.
    if (bytes->size() != static_cast<qsizetype>(kBlockSettingsRecordSize))
        return RecordLoad::WrongSize;
    BlockSettingsRecord record{};
    std::copy(bytes->begin(), bytes->end(), record.begin());
    unit.Settings = LoadBlockSettings(record);
    return RecordLoad::Loaded;
}

QString SettingsCommands::RecordLoadMessage(RecordLoad load) {
    switch (load) {
        case RecordLoad::Missing:
            return QCoreApplication::translate("SettingsCommands", "Нет в реестре");
        case RecordLoad::WrongSize:
            return QCoreApplication::translate("SettingsCommands",
                                               "Размер данных не соответствует нужному");
        case RecordLoad::Loaded:
            break;
    }
    // Loaded has nothing to report, so its message is empty.
    return {};
}

CommandResult SettingsCommands::LoadRecordFromRegistry(UnitSettings& unit, SettingsStore& store) {
    CommandResult result;
    const RecordLoad load = ReadRecordFromRegistry(unit, store);
    if (load != RecordLoad::Loaded)
        result.Fail(RecordLoadMessage(load));
    return result;
}

CommandResult SettingsCommands::SaveToFile(const UnitSettings& unit, const QString& path) {
    CommandResult result;
    switch (settings_record_file::Save(path, StoreBlockSettings(unit.Settings))) {
        case settings_record_file::Status::Ok:
            break;
        case settings_record_file::Status::OpenFailed:
            result.Fail(ErrorOpen(path));
            break;
        case settings_record_file::Status::WriteFailed:
        // A save reports either failure with the same text; the load below pairs them too, with
        // its own text.
        case settings_record_file::Status::ReadFailed:
            result.Fail(QCoreApplication::translate("SettingsCommands", "Ошибка при записи файла"));
            break;
    }
    return result;
}

CommandResult SettingsCommands::LoadFromFile(UnitSettings& unit, const QString& path) {
    CommandResult result;
    // The file is read into this local record first, so a load that fails halfway leaves
    // unit.Settings as it was.
    BlockSettingsRecord record{};
    switch (settings_record_file::Load(path, record)) {
        case settings_record_file::Status::Ok:
            unit.Settings = LoadBlockSettings(record);
            break;
        case settings_record_file::Status::OpenFailed:
            result.Fail(ErrorOpen(path));
            break;
        case settings_record_file::Status::ReadFailed:
        case settings_record_file::Status::WriteFailed:
            result.Fail(QCoreApplication::translate("SettingsCommands", "Ошибка при чтении файла"));
            break;
    }
    return result;
}

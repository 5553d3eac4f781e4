#pragma once

#include "engine/CommandResult.h"

#include <QString>

class BlockLink;
class SettingsStore;
class WriteMarker;
struct UnitSettings;

// The commands that move the whole settings record between the unit, the
// settings store and parameter files. No dialogs: the caller shows the
// messages (and the wait cursor) in its own way.
class SettingsCommands {
public:
    SettingsCommands(UnitSettings& unit, BlockLink& link, SettingsStore& store);

    // Read all blocks, unpack them into the record, then the state byte.
    CommandResult ReadAllSettings();
    // The firmware version text; on success the record's version is updated.
    CommandResult ReadFirmwareVersion();
    // Pack and write all blocks, then the whole state byte; both are tried.
    CommandResult WriteAllSettings();
    CommandResult CommitEeprom();
    // The control form's write: pack and write all blocks, then the upper
    // half of the state byte; both are tried.
    CommandResult WriteFormSettings();
    // Asks the unit to leave its stop state.
    CommandResult ResetUnitStop();
    // Marks the writes of all blocks while they are under way; not owned, may be null.
    void SetWriteMarker(WriteMarker* marker) { marker_ = marker; }

    // Stores the record as "BlockCurSet"; reports nothing.
    void SaveToRegistry();
    // Loads "BlockCurSet" and writes it to the unit.
    CommandResult LoadFromRegistry();

    CommandResult SaveToFile(const QString& path);
    CommandResult LoadFromFile(const QString& path);

    // The commands that need no unit, for callers that send their exchanges
    // elsewhere.
    static void SaveToRegistry(const UnitSettings& unit, SettingsStore& store);
    // The loading part of LoadFromRegistry: the record from the store into
    // the unit's settings, or the message why not.
    static CommandResult LoadRecordFromRegistry(UnitSettings& unit, SettingsStore& store);
    // The same, telling how it went; the settings change only when Loaded.
    enum class RecordLoad { Loaded, Missing, WrongSize };
    static RecordLoad ReadRecordFromRegistry(UnitSettings& unit, const SettingsStore& store);
    // "Нет в реестре" for a missing record, the size message for a wrong one.
    static QString RecordLoadMessage(RecordLoad load);
    static CommandResult SaveToFile(const UnitSettings& unit, const QString& path);
    static CommandResult LoadFromFile(UnitSettings& unit, const QString& path);

private:
    UnitSettings& unit_;
    BlockLink& link_;
    SettingsStore& store_;
    WriteMarker* marker_ = nullptr;
};

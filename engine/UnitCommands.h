#pragma once

#include "engine/CommandResult.h"

struct BlockSettings;
class BlockLink;
class JobProgress;

// The exchanges of the settings commands, on a record of their own: what a
// job's work runs on the link's thread. The caller copies the record in
// before and takes what changed back afterwards.
class WriteMarker;

namespace unit_commands {

// Read all blocks into `settings`, then its state byte. A failure after the
// blocks leaves them in `settings`.
CommandResult ReadAllSettings(BlockLink& link, BlockSettings& settings, JobProgress* progress);
// The version text; on success the version in `settings`.
CommandResult ReadFirmwareVersion(BlockLink& link, BlockSettings& settings);
// Both writes send nothing and fail with record_check::WriteRefusal when a
// setting of `settings` is outside its range.
// All blocks, then the whole state byte; both are tried. With `verify`, what
// was taken is read back and compared afterwards (write_check::ReadBack).
// A `marker` marks the write while it is under way (WriteMarker).
CommandResult WriteAllSettings(BlockLink& link, const BlockSettings& settings,
                               JobProgress* progress, bool verify = false,
                               WriteMarker* marker = nullptr);
// All blocks, then the upper half of the state byte; both are tried.
CommandResult WriteFormSettings(BlockLink& link, const BlockSettings& settings,
                                JobProgress* progress, bool verify = false,
                                WriteMarker* marker = nullptr);
CommandResult CommitEeprom(BlockLink& link);
// The version text for major.minor as the program shows it.
QString FirmwareVersionText(int major, int minor);
CommandResult ResetUnitStop(BlockLink& link);

}  // namespace unit_commands

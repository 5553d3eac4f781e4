#pragma once

#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"

#include <QString>

// Binary parameter files: the 122-byte settings record with no header.
namespace settings_record_file {

enum class Status { Ok, OpenFailed, WriteFailed, ReadFailed };

// Writes the record so that an existing file is replaced only once the new
// content is complete and on disk: a failed save leaves the old file intact.
// A target that exists but is not a writable regular file is refused as
// OpenFailed; a symbolic link is followed and stays.
Status Save(const QString& path, const BlockSettingsRecord& record);

// Reads the first 122 bytes; a shorter file is ReadFailed and `record` is
// left unchanged.
Status Load(const QString& path, BlockSettingsRecord& record);

}  // namespace settings_record_file

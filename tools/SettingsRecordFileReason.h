#pragma once

#include <QString>

// Why a parameter file could not be loaded or saved, found by looking at the
// file after the failure, in the locale's language: the words after the file's
// name in korvelctl's message. Empty when nothing more can be said.
namespace settings_record_file_reason {
QString OfLoad(const QString& path);
QString OfSave(const QString& path);
}  // namespace settings_record_file_reason

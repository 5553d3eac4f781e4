#pragma once

#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"

#include <QByteArray>

// The stored form of a settings record, as it stands in a file or the store.
inline QByteArray RecordBytes(const BlockSettingsRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(record.data()),
                      static_cast<qsizetype>(record.size()));
}

inline QByteArray RecordBytes(const BlockSettings& settings) {
    return RecordBytes(StoreBlockSettings(settings));
}

#pragma once

#include "model/BlockSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kBlockSettingsRecordSize = 122;
using BlockSettingsRecord = std::array<std::uint8_t, kBlockSettingsRecordSize>;

// The 122-byte stored form (registry value "BlockCurSet" and parameter files).
BlockSettingsRecord StoreBlockSettings(const BlockSettings& settings);
BlockSettings LoadBlockSettings(const BlockSettingsRecord& record);

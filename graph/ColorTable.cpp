/*
 * Moves the graph colours between the settings store and a ColorTable. Reading is all or nothing:
 * one missing entry discards the rest, and both LoadColors and ReadColors then fall back to the
 * defaults. LoadColors also writes to the store what it had to replace, while ReadColors leaves
 * the store untouched. Stored values carry red in the low byte, so ToArgb and FromArgb swap red
 * and blue.
 */
#include "graph/ColorTable.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/StoredRange.h"

#include <QByteArray>

#include <cstdio>
#include <optional>

namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

constexpr std::uint32_t kBlack = Rgb(0, 0, 0);
constexpr std::uint32_t kGreen = Rgb(0, 255, 0);

constexpr std::array<std::uint32_t, ColorTable::kCount> kDefaults = {
    kGreen,              // graph 0
    kBlack,              // graph 1
    Rgb(255, 0, 0),      // graph 2
    Rgb(0, 0, 255),      // graph 3
    Rgb(255, 0, 255),    // graph 4
    Rgb(0, 255, 255),    // graph 5
    Rgb(128, 128, 128),  // graph 6
    kBlack,
    kBlack,
    kBlack,
    kBlack,
    kBlack,  // graphs 7..11
    kGreen,  // grid
    kBlack,  // label text
    kBlack,
    kBlack,
    kBlack,
};

// The value name of entry `entry`: "Color00" ... "Color16".
QByteArray ColorName(int entry) {
    char name[16];
    std::snprintf(name, sizeof name, keys::settings::kColorFormat, entry);
    return QByteArray(name);
}

constexpr int kMissing = -1;  // also what a value with all bits set reads as

}  // namespace

ColorTable::ColorTable() : colors_(kDefaults) {}

// Pure red is stored as 0x0000FF and comes out as 0xFFFF0000.
std::uint32_t ColorTable::ToArgb(std::uint32_t stored) {
    const std::uint32_t r = stored & 0xFF;
    const std::uint32_t g = (stored >> 8) & 0xFF;
    const std::uint32_t b = (stored >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::uint32_t ColorTable::FromArgb(std::uint32_t argb) {
    return Rgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

namespace {
// All the stored colours; none when any is missing.
std::optional<ColorTable> ReadStored(const SettingsStore& store) {
    namespace k = keys::settings;
    // Filled as a local table, so that a gap found as late as entry 16 leaves no half-read colours
    // with the caller.
    ColorTable table;
    for (int i = 0; i < ColorTable::kCount; ++i) {
        const int value = store.ReadInt(k::kSection, ColorName(i).constData(), kMissing);
        if (value == kMissing)
            return std::nullopt;
        table[i] = static_cast<std::uint32_t>(value);
    }
    return table;
}
}  // namespace

bool LoadColors(SettingsStore& store, ColorTable& table, QStringList* problems) {
    if (const std::optional<ColorTable> stored = ReadStored(store)) {
        table = *stored;
        const ColorTable defaults = ColorTable::Defaults();
        constexpr std::uint32_t kLargestColor = 0xFFFFFF;
        for (int i = 0; i < ColorTable::kCount; ++i) {
            // The comparison is unsigned, so a negative stored integer fails it too: -2 arrives
            // here as 0xFFFFFFFE. Just the offending entry is replaced; the others keep their
            // stored colours.
            if (table[i] <= kLargestColor)
                continue;
            // The message needs the rejected value, so it is built before the default overwrites
            // the entry.
            if (problems)
                *problems << stored_range::OutOfRangeText(
                    ColorName(i).constData(), static_cast<int>(table[i]), 0,
                    static_cast<int>(kLargestColor), static_cast<int>(defaults[i]));
            table[i] = defaults[i];
            store.WriteInt(keys::settings::kSection, ColorName(i).constData(),
                           static_cast<int>(table[i]));
        }
        return true;
    }
    table = ColorTable::Defaults();
    SaveColors(store, table);
    // False says that defaults were used, not whether writing them succeeded.
    return false;
}

ColorTable ReadColors(const SettingsStore& store) {
    return ReadStored(store).value_or(ColorTable::Defaults());
}

bool SaveColors(SettingsStore& store, const ColorTable& table) {
    namespace k = keys::settings;
    bool allWritten = true;
    for (int i = 0; i < ColorTable::kCount; ++i) {
        const int value = static_cast<int>(table[i]);
        // WriteInt stands left of && so that it still runs after an earlier failure; the other way
        // round, the first failure would skip the remaining entries.
        allWritten = store.WriteInt(k::kSection, ColorName(i).constData(), value) && allWritten;
    }
    return allWritten;
}

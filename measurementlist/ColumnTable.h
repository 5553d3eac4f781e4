#pragma once

#include "platform/TableLoad.h"

#include <QStringList>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class SettingsStore;

// One column of the measurement list. Stored as 68 bytes: Show, Param, Name[32],
// Format[32] (Windows-1251, zero-terminated within the field), Width (LE 16-bit).
struct ColStr {
    static constexpr std::size_t kStoredSize = 68;
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kFormatSize = 32;

    std::uint8_t Show = 0;   // 0 = hidden
    std::uint8_t Param = 0;  // parameter index 0..15; anything else shows "--"
    QString Name;
    QString Format;
    std::uint16_t Width = 0;  // pixels

    bool operator==(const ColStr&) const = default;
};

// The twelve list columns in column order, slot 0 first.
class ColumnTable {
public:
    static constexpr int kSlotCount = 12;
    static constexpr std::size_t kStoredSize = ColStr::kStoredSize * kSlotCount;  // 816

    ColumnTable();  // the default table

    static ColumnTable Defaults() { return ColumnTable(); }

    // The name of entry `slot` as the interface shows it: its default in the
    // interface's language while it is untouched, else as stored.
    QString ShownName(int slot) const;

    ColStr& operator[](int slot) { return slots_[static_cast<std::size_t>(slot)]; }
    const ColStr& operator[](int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

    QByteArray Store() const;
    // Only a value of exactly kStoredSize bytes is accepted.
    static std::optional<ColumnTable> Load(const QByteArray& bytes);

    bool operator==(const ColumnTable&) const = default;

private:
    explicit ColumnTable(std::array<ColStr, kSlotCount> columns) : slots_(std::move(columns)) {}

    std::array<ColStr, kSlotCount> slots_;
};

// The message the caller shows (once, at start-up) for TableLoad::WrongSize.
inline constexpr char kColumnsWrongSizeMessage[] =
    "Sizeof ColStr in registry not equal current size";

// The widest column the list takes from the store.
inline constexpr int kWidestStoredColumn = 2000;

// Fills `table` from "Columns" or with the defaults, which are then written back.
// A stored column wider than kWidestStoredColumn takes the default width, is
// written back and is named in `problems`.
TableLoad LoadColumns(SettingsStore& store, ColumnTable& table, QStringList* problems = nullptr);
// Writes the 816-byte "Columns" value; false when the store could not be written.
bool SaveColumns(SettingsStore& store, const ColumnTable& table);

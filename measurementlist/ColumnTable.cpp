/*
 * Holds the list's column layout and moves it between memory, a fixed-size byte record and the
 * settings store. One field table drives both storing and loading, so the two directions cannot
 * drift apart. Loading from the store also passes through a width check that repairs single
 * columns and leaves the rest as stored.
 */
#include "measurementlist/ColumnTable.h"

#include "model/RecordFields.h"
#include "parameters/DefaultNames.h"
#include "platform/StoredRange.h"
#include "platform/StoredTable.h"

namespace {

// The stored layout of one ColStr.
constexpr RecordField<ColStr> kFields[] = {
    {0, 1, &ColStr::Show},
    {1, 1, &ColStr::Param},
    {2, ColStr::kNameSize, &ColStr::Name},
    {2 + ColStr::kNameSize, ColStr::kFormatSize, &ColStr::Format},
    {2 + ColStr::kNameSize + ColStr::kFormatSize, 2, &ColStr::Width},
};
// Show is at 0, Param at 1, Name at 2 .. 33, Format at 34 .. 65 and Width at 66 .. 67, which makes
// 68 bytes. Changing a size or offset changes the format of values already stored.
static_assert(record_fields::FillTheRecord(kFields, ColStr::kStoredSize));

struct DefaultColumn {
    std::uint8_t show;
    const char16_t* name;
    const char* format;
};

// The position of an entry is both its slot and its parameter index, so reordering the rows would
// pair names and formats with other parameters. The first eight are shown, the last four hidden.
constexpr DefaultColumn kDefaults[ColumnTable::kSlotCount] = {
    {1, u"Время", "%5d"},    {1, u"Тбак", "%7.2f"},    {1, u"Тдеф", "%7.2f"},
    {1, u"Ткол", "%7.2f"},   {1, u"Трез", "%7.2f"},    {1, u"Ткол-Тдеф", "%7.2f"},
    {1, u"Дбак", "%7.1f"},   {1, u"АЦП_рез", "%7.2f"}, {0, u"ШИМ_бак", "%3d"},
    {0, u"ШИМ_Клап", "%3d"}, {0, u"ШИМ_Рез3", "%3d"},  {0, u"ШИМ_Рез4", "%3d"},
};
// Also replaces a stored width that is too large, so it must itself stay within
// kWidestStoredColumn.
constexpr std::uint16_t kDefaultWidth = 80;

}  // namespace

ColumnTable::ColumnTable() {
    for (int i = 0; i < kSlotCount; ++i) {
        ColStr& col = slots_[static_cast<std::size_t>(i)];
        col.Show = kDefaults[i].show;
        col.Param = static_cast<std::uint8_t>(i);
        col.Name = QString::fromUtf16(kDefaults[i].name);
        col.Format = QString::fromLatin1(kDefaults[i].format);
        col.Width = kDefaultWidth;
    }
}

QByteArray ColumnTable::Store() const {
    return record_fields::StoreAll(slots_, kFields);
}

// A rejected value gives nullopt, never a partly filled table.
std::optional<ColumnTable> ColumnTable::Load(const QByteArray& bytes) {
    if (auto columns = record_fields::LoadAll<ColStr, kSlotCount>(bytes, kFields))
        return ColumnTable(std::move(*columns));
    return std::nullopt;
}

namespace {

// Gives every column wider than the list takes the default width; true when any changed.
bool FitWidths(ColumnTable& table, QStringList* problems) {
    bool fitted = false;
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
        ColStr& column = table[slot];
        // A width of 2000 stays and 2001 becomes 80. Zero passes too, and the unsigned field
        // cannot be negative.
        if (column.Width <= kWidestStoredColumn)
            continue;
        // Without a list the width is still corrected, only not reported. The text names the slot,
        // as in "Columns[3].Width".
        if (problems) {
            const QByteArray name = QByteArrayLiteral("Columns[") + QByteArray::number(slot) +
                                    QByteArrayLiteral("].Width");
            *problems << stored_range::OutOfRangeText(name.constData(), column.Width, 0,
                                                      kWidestStoredColumn, kDefaultWidth);
        }
        column.Width = kDefaultWidth;
        fitted = true;
    }
    return fitted;
}

}  // namespace

// The check runs on the loaded table, and its true result reports that a width was changed.
TableLoad LoadColumns(SettingsStore& store, ColumnTable& table, QStringList* problems) {
    return stored_table::Load(
        store, keys::settings::kColumns, table,
        [problems](ColumnTable& loaded) { return FitWidths(loaded, problems); });
}

bool SaveColumns(SettingsStore& store, const ColumnTable& table) {
    return stored_table::Save(store, keys::settings::kColumns, table);
}

QString ColumnTable::ShownName(int slot) const {
    // Built once, on the first call; the name is looked up against the default of the same slot.
    static const ColumnTable shipped;
    return default_names::Shown((*this)[slot].Name, shipped[slot].Name);
}

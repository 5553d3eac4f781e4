#include "measurementlist/ColumnTable.h"

#include "model/RecordFields.h"
#include "parameters/DefaultNames.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/StoredRange.h"

#include <span>

namespace {

// The stored layout of one ColStr.
constexpr RecordField<ColStr> kFields[] = {
    {0, 1, &ColStr::Show},
    {1, 1, &ColStr::Param},
    {2, ColStr::kNameSize, &ColStr::Name},
    {2 + ColStr::kNameSize, ColStr::kFormatSize, &ColStr::Format},
    {2 + ColStr::kNameSize + ColStr::kFormatSize, 2, &ColStr::Width},
};
static_assert(record_fields::FillTheRecord(kFields, ColStr::kStoredSize));

struct DefaultColumn {
    std::uint8_t show;
    const char16_t* name;
    const char* format;
};

constexpr DefaultColumn kDefaults[ColumnTable::kSlotCount] = {
    {1, u"Время", "%5d"},    {1, u"Тбак", "%7.2f"},    {1, u"Тдеф", "%7.2f"},
    {1, u"Ткол", "%7.2f"},   {1, u"Трез", "%7.2f"},    {1, u"Ткол-Тдеф", "%7.2f"},
    {1, u"Дбак", "%7.1f"},   {1, u"АЦП_рез", "%7.2f"}, {0, u"ШИМ_бак", "%3d"},
    {0, u"ШИМ_Клап", "%3d"}, {0, u"ШИМ_Рез3", "%3d"},  {0, u"ШИМ_Рез4", "%3d"},
};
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
    QByteArray bytes(static_cast<qsizetype>(kStoredSize), '\0');
    const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(bytes.data()), kStoredSize);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        record_fields::Store(slots_[i], kFields,
                             out.subspan(i * ColStr::kStoredSize, ColStr::kStoredSize));
    }
    return bytes;
}

std::optional<ColumnTable> ColumnTable::Load(const QByteArray& bytes) {
    if (bytes.size() != static_cast<qsizetype>(kStoredSize))
        return std::nullopt;
    const std::span<const std::uint8_t> in(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           kStoredSize);
    ColumnTable table;
    for (std::size_t i = 0; i < table.slots_.size(); ++i) {
        table.slots_[i] =
            record_fields::Load(kFields, in.subspan(i * ColStr::kStoredSize, ColStr::kStoredSize));
    }
    return table;
}

ColumnsLoad LoadColumns(SettingsStore& store, ColumnTable& table, QStringList* problems) {
    namespace k = keys::settings;
    const std::optional<QByteArray> stored = store.ReadBinary(k::kSection, k::kColumns);
    if (stored) {
        if (std::optional<ColumnTable> loaded = ColumnTable::Load(*stored)) {
            table = *loaded;
            bool fitted = false;
            for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
                ColStr& column = table[slot];
                if (column.Width <= kWidestStoredColumn)
                    continue;
                if (problems) {
                    const QByteArray name = QByteArrayLiteral("Columns[") +
                                            QByteArray::number(slot) + QByteArrayLiteral("].Width");
                    *problems << stored_range::OutOfRangeText(name.constData(), column.Width, 0,
                                                              kWidestStoredColumn, kDefaultWidth);
                }
                column.Width = kDefaultWidth;
                fitted = true;
            }
            if (fitted)
                SaveColumns(store, table);
            return ColumnsLoad::Stored;
        }
    }
    table = ColumnTable::Defaults();
    SaveColumns(store, table);
    return stored ? ColumnsLoad::WrongSize : ColumnsLoad::Missing;
}

bool SaveColumns(SettingsStore& store, const ColumnTable& table) {
    namespace k = keys::settings;
    return store.WriteBinary(k::kSection, k::kColumns, table.Store());
}

QString ColumnTable::ShownName(int slot) const {
    static const ColumnTable shipped;
    return default_names::Shown((*this)[slot].Name, shipped[slot].Name);
}

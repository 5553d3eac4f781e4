// The stored "Columns" value: only 816 bytes load; a loaded table stores back
// with its numbers unchanged and its names and formats as their fields held
// them. A stored format is also handed to the value formatting, which must
// refuse what it cannot apply safely.
#include "fuzz/FuzzCheck.h"
#include "measurementlist/ColumnTable.h"
#include "model/SafeFormat.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using fuzz::Check;

namespace {
constexpr std::size_t kNameAt = 2;
constexpr std::size_t kFormatAt = kNameAt + ColStr::kNameSize;
constexpr std::size_t kWidthAt = kFormatAt + ColStr::kFormatSize;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ColumnTable> table = ColumnTable::Load(in);
    Check(table.has_value() == (size == ColumnTable::kStoredSize));
    if (!table)
        return 0;

    const QByteArray out = table->Store();
    Check(out.size() == static_cast<qsizetype>(ColumnTable::kStoredSize));
    const auto* o = reinterpret_cast<const std::uint8_t*>(out.constData());
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
        const std::size_t at = static_cast<std::size_t>(slot) * ColStr::kStoredSize;
        const ColStr& col = (*table)[slot];
        Check(o[at] == data[at] && o[at + 1] == data[at + 1]);  // Show, Param
        Check(col.Width == (data[at + kWidthAt] | (data[at + kWidthAt + 1] << 8)));
        Check(o[at + kWidthAt] == data[at + kWidthAt] &&
              o[at + kWidthAt + 1] == data[at + kWidthAt + 1]);
        fuzz::CheckFieldStoredBack(data + at + kNameAt, o + at + kNameAt, ColStr::kNameSize);
        fuzz::CheckFieldStoredBack(data + at + kFormatAt, o + at + kFormatAt, ColStr::kFormatSize);

        const QString asInteger = safe_format::FormatInteger(col.Format, -12345);
        const QString asReal = safe_format::FormatReal(col.Format, -1.5e300);
        using safe_format::ValueKind;
        Check(safe_format::Accepts(col.Format, ValueKind::Integer) ==
              (asInteger != QLatin1String(safe_format::kRefused)));
        Check(safe_format::Accepts(col.Format, ValueKind::Real) ==
              (asReal != QLatin1String(safe_format::kRefused)));
    }
    const std::optional<ColumnTable> again = ColumnTable::Load(out);
    Check(again.has_value() && again->Store() == out);
    return 0;
}

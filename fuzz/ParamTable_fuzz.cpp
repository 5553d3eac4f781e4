// The stored "Params" value: only 800 bytes load; a loaded table stores back
// with every number bit for bit and every name as its field held it.
#include "fuzz/FuzzCheck.h"
#include "parameters/ParamTable.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>

using fuzz::Check;

namespace {
constexpr std::size_t kNameAt = 1;
constexpr std::size_t kKindAt = kNameAt + ParamStr::kNameSize;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray in(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<ParamTable> table = ParamTable::Load(in);
    Check(table.has_value() == (size == ParamTable::kStoredSize));
    if (!table)
        return 0;

    const QByteArray out = table->Store();
    Check(out.size() == static_cast<qsizetype>(ParamTable::kStoredSize));
    const auto* o = reinterpret_cast<const std::uint8_t*>(out.constData());
    for (int p = 0; p < ParamTable::kCount; ++p) {
        const std::size_t at = static_cast<std::size_t>(p) * ParamStr::kStoredSize;
        Check(o[at] == data[at]);  // Log
        Check((*table)[p].Name.size() <= static_cast<qsizetype>(ParamStr::kNameSize));
        fuzz::CheckFieldStoredBack(data + at + kNameAt, o + at + kNameAt, ParamStr::kNameSize);
        // Kind, Max and Min: NaNs and infinities included.
        Check(std::memcmp(o + at + kKindAt, data + at + kKindAt, ParamStr::kStoredSize - kKindAt) ==
              0);
    }
    // Stored once, the table is a fixed point.
    const std::optional<ParamTable> again = ParamTable::Load(out);
    Check(again.has_value() && again->Store() == out);
    return 0;
}

#include "parameters/ParamTable.h"

#include "parameters/DefaultNames.h"
#include "platform/Cp1251.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>

#include <bit>
#include <cmath>

namespace {

// Field offsets within one stored ParamStr.
constexpr std::size_t kLogAt = 0;
constexpr std::size_t kNameAt = 1;
constexpr std::size_t kKindAt = kNameAt + ParamStr::kNameSize;  // 33
constexpr std::size_t kMaxAt = kKindAt + 1;                     // 34
constexpr std::size_t kMinAt = kMaxAt + 8;                      // 42
static_assert(kMinAt + 8 == ParamStr::kStoredSize);

struct DefaultParam {
    const char16_t* name;
    std::uint8_t log;
    std::uint8_t kind;
    double max;
    double min;
};

constexpr DefaultParam kDefaults[ParamTable::kCount] = {
    {u"Время", 1, 1, 20000, 0},  {u"Тбак", 1, 2, 110, 0},       {u"Тдеф", 1, 2, 110, 0},
    {u"Ткол", 1, 2, 110, 0},     {u"Трез", 1, 2, 110, 0},       {u"Тк-Тд", 1, 2, 110, -110},
    {u"Дбак", 1, 2, 50, -10},    {u"АЦП_рез", 1, 2, 100, -100}, {u"ШИМ_бак", 0, 0, 100, 0},
    {u"ШИМ_Клап", 0, 0, 100, 0}, {u"ШИМ_Рез3", 0, 0, 100, 0},   {u"ШИМ_Рез4", 0, 0, 100, 0},
    {u"Лвх0", 0, 3, 1.1, -0.1},  {u"Лвх1", 0, 3, 1.1, -0.1},    {u"Лвх2", 0, 3, 1.1, -0.1},
    {u"Лвх3", 0, 3, 1.1, -0.1},
};

void StoreDouble(double value, std::uint8_t* out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double LoadDouble(const std::uint8_t* in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t{in[i]} << (8 * i);
    return std::bit_cast<double>(bits);
}

void StoreParam(const ParamStr& param, std::uint8_t* out) {
    out[kLogAt] = param.Log;
    cp1251::EncodeField(param.Name, out + kNameAt, ParamStr::kNameSize);
    out[kKindAt] = param.Kind;
    StoreDouble(param.Max, out + kMaxAt);
    StoreDouble(param.Min, out + kMinAt);
}

ParamStr LoadParam(const std::uint8_t* in) {
    ParamStr param;
    param.Log = in[kLogAt];
    param.Name = cp1251::DecodeField(in + kNameAt, ParamStr::kNameSize);
    param.Kind = in[kKindAt];
    param.Max = LoadDouble(in + kMaxAt);
    param.Min = LoadDouble(in + kMinAt);
    return param;
}

}  // namespace

ParamTable::ParamTable() {
    for (int i = 0; i < kCount; ++i) {
        ParamStr& param = params_[static_cast<std::size_t>(i)];
        param.Log = kDefaults[i].log;
        param.Name = QString::fromUtf16(kDefaults[i].name);
        param.Kind = kDefaults[i].kind;
        param.Max = kDefaults[i].max;
        param.Min = kDefaults[i].min;
    }
}

QByteArray ParamTable::Store() const {
    QByteArray bytes(static_cast<qsizetype>(kStoredSize), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t i = 0; i < params_.size(); ++i) {
        StoreParam(params_[i], out + i * ParamStr::kStoredSize);
    }
    return bytes;
}

std::optional<ParamTable> ParamTable::Load(const QByteArray& bytes) {
    if (bytes.size() != static_cast<qsizetype>(kStoredSize))
        return std::nullopt;
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    ParamTable table;
    for (std::size_t i = 0; i < table.params_.size(); ++i) {
        table.params_[i] = LoadParam(in + i * ParamStr::kStoredSize);
    }
    return table;
}

namespace {

bool ScalesCanTake(const ParamStr& param) {
    return std::isfinite(param.Min) && std::isfinite(param.Max) && param.Min < param.Max;
}

// Gives every range the scales cannot take its default; true when any changed.
bool FitRanges(ParamTable& table, QStringList* problems) {
    const ParamTable defaults = ParamTable::Defaults();
    bool fitted = false;
    for (int i = 0; i < ParamTable::kCount; ++i) {
        ParamStr& param = table[i];
        if (ScalesCanTake(param))
            continue;
        if (problems)
            *problems << QCoreApplication::translate(
                             "ParamTable",
                             "В настройках Params[%1] диапазон %2…%3 не годится для графика; "
                             "взят диапазон по умолчанию %4…%5.")
                             .arg(i)
                             .arg(param.Min)
                             .arg(param.Max)
                             .arg(defaults[i].Min)
                             .arg(defaults[i].Max);
        param.Min = defaults[i].Min;
        param.Max = defaults[i].Max;
        fitted = true;
    }
    return fitted;
}

}  // namespace

ParamsLoad LoadParams(SettingsStore& store, ParamTable& table, QStringList* problems) {
    namespace k = keys::settings;
    const std::optional<QByteArray> stored = store.ReadBinary(k::kSection, k::kParams);
    if (stored) {
        if (std::optional<ParamTable> loaded = ParamTable::Load(*stored)) {
            table = *loaded;
            if (FitRanges(table, problems))
                SaveParams(store, table);
            return ParamsLoad::Stored;
        }
    }
    table = ParamTable::Defaults();
    SaveParams(store, table);
    return stored ? ParamsLoad::WrongSize : ParamsLoad::Missing;
}

bool SaveParams(SettingsStore& store, const ParamTable& table) {
    namespace k = keys::settings;
    return store.WriteBinary(k::kSection, k::kParams, table.Store());
}

QString ParamTable::ShownName(int param) const {
    static const ParamTable shipped;
    return default_names::Shown((*this)[param].Name, shipped[param].Name);
}

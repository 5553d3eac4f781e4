#include "parameters/ParamTable.h"

#include "model/RecordFields.h"
#include "parameters/DefaultNames.h"
#include "platform/StoredTable.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The stored layout of one ParamStr.
constexpr RecordField<ParamStr> kFields[] = {
    {0, 1, &ParamStr::Log},
    {1, ParamStr::kNameSize, &ParamStr::Name},
    {1 + ParamStr::kNameSize, 1, &ParamStr::Kind},
    {2 + ParamStr::kNameSize, 8, &ParamStr::Max},
    {10 + ParamStr::kNameSize, 8, &ParamStr::Min},
};
static_assert(record_fields::FillTheRecord(kFields, ParamStr::kStoredSize));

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
    return record_fields::StoreAll(params_, kFields);
}

std::optional<ParamTable> ParamTable::Load(const QByteArray& bytes) {
    if (auto params = record_fields::LoadAll<ParamStr, kCount>(bytes, kFields))
        return ParamTable(std::move(*params));
    return std::nullopt;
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

TableLoad LoadParams(SettingsStore& store, ParamTable& table, QStringList* problems) {
    return stored_table::Load(
        store, keys::settings::kParams, table,
        [problems](ParamTable& loaded) { return FitRanges(loaded, problems); });
}

bool SaveParams(SettingsStore& store, const ParamTable& table) {
    return stored_table::Save(store, keys::settings::kParams, table);
}

QString ParamTable::ShownName(int param) const {
    static const ParamTable shipped;
    return default_names::Shown((*this)[param].Name, shipped[param].Name);
}

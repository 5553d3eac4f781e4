/*
 * Holds the graph table's defaults and moves the table to and from its stored bytes. One field
 * list drives both Store and Load, and LoadGraphs and SaveGraphs use the same settings key, so the
 * two directions stay in step. The choice of a starting graph and the displayed names are worked
 * out from the table's entries.
 */
#include "graph/GraphTable.h"

#include "model/RecordFields.h"
#include "parameters/DefaultNames.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/StoredTable.h"

namespace {

// The stored layout of one GrafStr.
constexpr RecordField<GrafStr> kFields[] = {
    {0, 1, &GrafStr::Show},    {1, 1, &GrafStr::Param},   {2, GrafStr::kNameSize, &GrafStr::Name},
    {34, 4, &GrafStr::Spare1}, {38, 4, &GrafStr::Spare2}, {42, 4, &GrafStr::Spare3},
};
// Stops the build if the list and the record size disagree: the last field starts at 42 and takes
// 4 bytes, which makes 46. A changed field needs its offset, those after it and kStoredSize
// adjusted together.
static_assert(record_fields::FillTheRecord(kFields, GrafStr::kStoredSize));

constexpr const char16_t* kDefaultNames[GraphTable::kGraphCount] = {
    u"Время", u"Тбак",    u"Тдеф",    u"Ткол",     u"Трез",     u"Ткол-Тдеф",
    u"Дбак",  u"АЦП_рез", u"ШИМ_бак", u"ШИМ_Клап", u"ШИМ_Рез3", u"ШИМ_Рез4",
};
constexpr int kDefaultShownGraphs = 8;
constexpr std::int32_t kDefaultSpare = 5;

}  // namespace

GraphTable::GraphTable() {
    for (int i = 0; i < kGraphCount; ++i) {
        GrafStr& graph = graphs_[static_cast<std::size_t>(i)];
        graph.Show = i < kDefaultShownGraphs ? 1 : 0;
        graph.Param = static_cast<std::uint8_t>(i);
        graph.Name = QString::fromUtf16(kDefaultNames[i]);
        graph.Spare1 = kDefaultSpare;
        graph.Spare2 = kDefaultSpare;
        graph.Spare3 = 0;
    }
}

std::optional<QString> GraphTable::GetGraphName(int graph) const {
    // The index operator does no range check, so this test must precede it.
    if (graph < 0 || graph >= kGraphCount)
        return std::nullopt;
    return (*this)[graph].Name;
}

QByteArray GraphTable::Store() const {
    return record_fields::StoreAll(graphs_, kFields);
}

std::optional<GraphTable> GraphTable::Load(const QByteArray& bytes) {
    if (auto graphs = record_fields::LoadAll<GrafStr, kGraphCount>(bytes, kFields))
        return GraphTable(std::move(*graphs));
    return std::nullopt;
}

TableLoad LoadGraphs(SettingsStore& store, GraphTable& table) {
    return stored_table::Load(store, keys::settings::kGraphs, table);
}

bool SaveGraphs(SettingsStore& store, const GraphTable& table) {
    return stored_table::Save(store, keys::settings::kGraphs, table);
}

bool SaveMaxTime(SettingsStore& store, int maxTime) {
    namespace k = keys::settings;
    return store.WriteInt(k::kSection, k::kMaxTime, maxTime);
}

int FirstStartGraph(const GraphTable& table) {
    constexpr int kTimeParam = 0;
    int firstShown = -1;
    for (int j = 0; j < GraphTable::kGraphCount; ++j) {
        if (table[j].Show == 0)
            continue;
        // A shown graph of another parameter ends the search at once; a time graph is just noted
        // as the fallback. With graphs 0 and 1 shown in the default table the result is 1, with
        // graph 0 alone it is 0.
        if (table[j].Param != kTimeParam)
            return j;
        if (firstShown < 0)
            firstShown = j;
    }
    return firstShown;
}

QString GraphTable::ShownName(int graph) const {
    // Built on the first call and kept, so later calls compare with the default names without
    // making a new table. `graph` must be in range, as both lookups are unchecked.
    static const GraphTable shipped;
    return default_names::Shown((*this)[graph].Name, shipped[graph].Name);
}

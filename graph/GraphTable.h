#pragma once

#include "platform/TableLoad.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class SettingsStore;

// One graph of the graph view. Stored as 46 bytes, little-endian, field by
// field: Show (1), Param (1), Name[32] (Windows-1251, zero-terminated within
// the field; a name without its zero ends at the field's end), Spare1, Spare2,
// Spare3 (signed 32-bit each, kept but not used).
struct GrafStr {
    static constexpr std::size_t kStoredSize = 46;
    static constexpr std::size_t kNameSize = 32;

    std::uint8_t Show = 0;   // 0 = not drawn and not listed in the graph selector
    std::uint8_t Param = 0;  // parameter index 0..15; anything else draws nothing
    QString Name;
    std::int32_t Spare1 = 0;
    std::int32_t Spare2 = 0;
    std::int32_t Spare3 = 0;

    bool operator==(const GrafStr&) const = default;
};

// The twelve graphs, graph 0 first. Graph i is drawn in colour i of the
// colour table.
class GraphTable {
public:
    static constexpr int kGraphCount = 12;
    static constexpr std::size_t kStoredSize = GrafStr::kStoredSize * kGraphCount;  // 552

    GraphTable();  // the default table: graphs 0..7 shown, graph i plots parameter i

    static GraphTable Defaults() { return GraphTable(); }

    // The name of entry `graph` as the interface shows it: its default in the
    // interface's language while it is untouched, else as stored.
    QString ShownName(int graph) const;

    // `graph` must be 0..11.
    GrafStr& operator[](int graph) { return graphs_[static_cast<std::size_t>(graph)]; }
    const GrafStr& operator[](int graph) const { return graphs_[static_cast<std::size_t>(graph)]; }

    // The name of graph `graph`; none outside 0..11.
    std::optional<QString> GetGraphName(int graph) const;

    QByteArray Store() const;
    // Only a value of exactly kStoredSize bytes is accepted.
    static std::optional<GraphTable> Load(const QByteArray& bytes);

    bool operator==(const GraphTable&) const = default;

private:
    explicit GraphTable(std::array<GrafStr, kGraphCount> graphs) : graphs_(std::move(graphs)) {}

    std::array<GrafStr, kGraphCount> graphs_;
};

// The message the caller shows (once, at start-up) for TableLoad::WrongSize.
inline constexpr char kGraphsWrongSizeMessage[] =
    "Sizeof GrafStr in registry not equal current size";

// The graph current when nothing is stored: the first shown graph of a
// measured value rather than of the time ("Время", parameter 0), so that the
// value grid reads in a temperature's units; the first shown graph when all
// plot the time, -1 when none is shown.
int FirstStartGraph(const GraphTable& table);

// Fills `table` from "Graphs" or with the defaults, which are then written back.
TableLoad LoadGraphs(SettingsStore& store, GraphTable& table);
// Writes the 552-byte "Graphs" value; false when the store could not be written.
bool SaveGraphs(SettingsStore& store, const GraphTable& table);

// Writes "iMaxTime", the right end of the time axis in samples, which the
// document reads at start; false when the store could not be written.
bool SaveMaxTime(SettingsStore& store, int maxTime);

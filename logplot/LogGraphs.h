#pragma once

#include "graph/GraphScene.h"
#include "graph/GraphTable.h"
#include "graphview/ScrollState.h"

#include <array>
#include <cstdint>

class Document;
class LogRun;
class ColorTable;
class ParamTable;

// How a recorded run is shown in the graph view, the same in the review
// window and in korvelctl plot: which graphs, their ranges, the time axis.
//
// A graph's Param is the run's column index. A column whose parameter a shown
// graph of the program plots takes that graph (its colour and name); every
// other column but "Время" takes the next graph the program does not show,
// under its own name. A parameter's range is its Min..Max in the parameter
// table; a name the table does not know takes the range of its values.
struct LogGraphs {
    static constexpr int kGraphCount = GraphTable::kGraphCount;
    // The value bar of every graph: the whole range.
    static constexpr ScrollState kValueBar{0, 30000, 30000, 0};

    GraphTable graphs;
    std::array<double, kGraphCount> min{};
    std::array<double, kGraphCount> max{};
    // The first shown graph, as the graph selector chooses it; with the graphs
    // as shipped the first of a measured value (FirstStartGraph).
    int current = -1;
    std::int64_t samples = 0;
    int period = 1;

    static LogGraphs Of(const LogRun& run, const GraphTable& programGraphs,
                        const ParamTable& params);

    // The time bar over samples first .. end - 1 (the whole run by default).
    ScrollState TimeBar() const;
    ScrollState TimeBar(std::int64_t first, std::int64_t end) const;

    // Fills the document of a review window: axis, ranges, bars, current
    // graph; no automatic scaling.
    void ApplyTo(Document& doc, const ScrollState& timeBar) const;
    // The scene the graph view paints from that document.
    GraphScene Scene(const ColorTable& colours, const ScrollState& timeBar, int width, int height,
                     bool showGrid) const;
};

/*
 * Copies table and view settings into one plain value, so that a paint reads everything from the
 * scene. Of builds on OfTables and then overwrites the fields that depend on the view.
 */
#include "graph/GraphScene.h"

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "graphview/GraphViewState.h"

GraphScene GraphScene::OfTables(const GraphTable& graphs, const ColorTable& colours, int width,
                                int height) {
    GraphScene s;
    s.width = width;
    s.height = height;
    for (int i = 0; i < kGraphCount; ++i) {
        Graph& g = s.graphs[static_cast<std::size_t>(i)];
        g.shown = graphs[i].Show != 0;
        g.param = graphs[i].Param;
        // Colours go by graph number, not by parameter, so two graphs of one parameter can still
        // differ.
        g.colour = ColorTable::ToArgb(colours[i]);
    }
    s.grid = ColorTable::ToArgb(colours[ColorTable::kGrid]);
    s.text = ColorTable::ToArgb(colours[ColorTable::kText]);
    return s;
}

GraphScene GraphScene::Of(const GraphViewState& view, int timerPeriod, const GraphTable& graphs,
                          const ColorTable& colours, const ScrollState& timeBar,
                          const ScrollState& valueBar, int width, int height) {
    GraphScene s = OfTables(graphs, colours, width, height);
    s.minTime = view.iMinTime;
    s.maxTime = view.iMaxTime;
    s.timerPeriod = timerPeriod;
    s.time = timeBar;
    // Set before the loop below, which compares against it to pick each graph's bar. An unusable
    // index becomes -1, and then every graph takes its stored bar.
    s.current = view.HasCurrentGraph() ? view.iCurGraph : -1;
    s.showGrid = view.bShowGrid != 0;
    for (int i = 0; i < kGraphCount; ++i) {
        Graph& g = s.graphs[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        g.bar = i == s.current ? valueBar : view.GraphVScroll[at];
        g.min = view.dGraphMin[at];
        g.max = view.dGraphMax[at];
    }
    return s;
}

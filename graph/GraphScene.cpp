#include "graph/GraphScene.h"

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "model/Document.h"

GraphScene GraphScene::OfTables(const GraphTable& graphs, const ColorTable& colours, int width,
                                int height) {
    GraphScene s;
    s.width = width;
    s.height = height;
    for (int i = 0; i < kGraphCount; ++i) {
        Graph& g = s.graphs[static_cast<std::size_t>(i)];
        g.shown = graphs[i].Show != 0;
        g.param = graphs[i].Param;
        g.colour = ColorTable::ToArgb(colours[i]);
    }
    s.grid = ColorTable::ToArgb(colours[ColorTable::kGrid]);
    s.text = ColorTable::ToArgb(colours[ColorTable::kText]);
    return s;
}

GraphScene GraphScene::Of(const Document& doc, const GraphTable& graphs, const ColorTable& colours,
                          const ScrollState& timeBar, const ScrollState& valueBar, int width,
                          int height) {
    GraphScene s = OfTables(graphs, colours, width, height);
    s.minTime = doc.iMinTime;
    s.maxTime = doc.iMaxTime;
    s.timerPeriod = doc.TimerPeriod;
    s.time = timeBar;
    s.current = doc.HasCurrentGraph() ? doc.iCurGraph : -1;
    s.showGrid = doc.bShowGrid != 0;
    for (int i = 0; i < kGraphCount; ++i) {
        Graph& g = s.graphs[static_cast<std::size_t>(i)];
        const auto at = static_cast<std::size_t>(i);
        g.bar = i == s.current ? valueBar : doc.GraphVScroll[at];
        g.min = doc.dGraphMin[at];
        g.max = doc.dGraphMax[at];
    }
    return s;
}

#pragma once

#include "graphview/ScrollState.h"

#include <array>
#include <cstdint>

struct GraphViewState;
class ColorTable;
class GraphTable;

// Everything a paint of the graph view depends on, taken from the document,
// the graph and colour tables and the view's two scroll bars.
struct GraphScene {
    static constexpr int kGraphCount = 12;

    struct Graph {
        bool shown = false;
        int param = 0;                       // outside 0..15: nothing to draw
        ScrollState bar;                     // its vertical state
        double min = 0.0;                    // dGraphMin
        double max = 1.0;                    // dGraphMax
        std::uint32_t colour = 0xFF000000u;  // 0xAARRGGBB
    };

    int width = 0;
    int height = 0;
    int minTime = 0;
    int maxTime = 1;
    int timerPeriod = 1;
    ScrollState time;  // the horizontal state
    int current = -1;  // the current graph, drawn last; -1 for none
    bool showGrid = true;
    std::array<Graph, kGraphCount> graphs{};
    std::uint32_t background = 0xFFFFFFFFu;
    std::uint32_t grid = 0xFF00FF00u;
    std::uint32_t text = 0xFF000000u;

    // What the tables decide: which graphs are shown, of which parameter and
    // in which colour, and the grid and text colours; the rest as default.
    static GraphScene OfTables(const GraphTable& graphs, const ColorTable& colours, int width,
                               int height);
    // The scene of the view: `timeBar` and `valueBar` are the view's bars; the
    // current graph takes `valueBar`, every other graph its GraphVScroll entry.
    // `timerPeriod` is the monitoring period the samples were taken at.
    static GraphScene Of(const GraphViewState& view, int timerPeriod, const GraphTable& graphs,
                         const ColorTable& colours, const ScrollState& timeBar,
                         const ScrollState& valueBar, int width, int height);
};

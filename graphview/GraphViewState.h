#pragma once

#include "graphview/ScrollState.h"

#include <array>

// What the graph view shows: the time axis and each graph's value range, the
// grid divisions, the current graph, the scroll bars and the view's switches.
struct GraphViewState {
    static constexpr int kGraphCount = 12;
    // Whether `j` is one of the graphs 0 .. kGraphCount - 1.
    static constexpr bool IsGraph(int j) { return j >= 0 && j < kGraphCount; }
    // "iMaxTime" when the store has none.
    static constexpr int kDefaultMaxTime = 50000;
    // What "iMaxTime" may be: a time axis of up to a year (0: the view copes).
    static constexpr int kMinMaxTime = 0;
    static constexpr int kMaxMaxTime = 365 * 24 * 3600;

    // Every graph from -1000 to 1000 with 100 divisions, the bars at their
    // starting ranges.
    GraphViewState();

    bool HasCurrentGraph() const { return IsGraph(iCurGraph); }

    int iMinTime = 0;
    int iMaxTime = kDefaultMaxTime;
    std::array<double, kGraphCount> dGraphMin{};
    std::array<double, kGraphCount> dGraphMax{};
    std::array<int, kGraphCount> iVLineDiv{};
    int iHLineDiv = 10;
    int bRedrawAll = 1;
    int iCurGraph = 0;  // -1: no current graph
    std::array<ScrollState, kGraphCount> GraphVScroll{};
    ScrollState TimeHScroll{};
    int bShowGrid = 1;
    int bAutoScaleX = 0;
    int bKeepWidth = 0;
};

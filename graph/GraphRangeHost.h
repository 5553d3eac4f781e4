#pragma once

// What the graphs page asks of the window that shows the graphs when its
// changes are applied.
class GraphRangeHost {
public:
    virtual ~GraphRangeHost() = default;

    // Refills the graph selector from the graph table; its first item becomes
    // the current graph.
    virtual void FillGraphSelector() = 0;
    // Graph `graph` shows its whole value range again.
    virtual void ResetGraphRange(int graph) = 0;
};

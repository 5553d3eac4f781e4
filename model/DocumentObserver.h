#pragma once

#include "graphview/ScrollState.h"
#include "model/DataSample.h"

// What the document reaches in the views: the measurement list and the graph
// view implement it. Every call has a harmless default so a view implements
// only what it shows.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // A sample was appended to the history (the list adds its row).
    virtual void OnSampleAppended(const DataSample& /*sample*/) {}
    // The history was emptied (the list deletes all rows).
    virtual void OnHistoryCleared() {}
    // The graph view's horizontal scroll state, read and applied by ResetHistory.
    virtual bool ReadTimeScroll(ScrollState& /*state*/) { return false; }
    virtual void ApplyTimeScroll(const ScrollState& /*state*/) {}
    // Repaint the graph view; `erase` clears its background first.
    virtual void InvalidateGraph(bool /*erase*/) {}
};

#pragma once

#include "graph/OverlaySettings.h"
#include "ui/common/ProgramTables.h"

#include <functional>

class GraphRangeHost;
class SettingsStore;

// What the program settings pages work with: the tables they edit, the store
// they remember them in, the graph selector and ranges the graphs page
// refreshes, how the measurement list takes new columns and the overlay
// takes the marks page's values.
struct ProgramSheetContext {
    ProgramTables tables;
    SettingsStore& store;
    GraphRangeHost& ranges;
    std::function<void()> columnsChanged;
    // The overlay's settings in effect, and how the window takes new ones;
    // without them the page shows the stored ones and applies them nowhere.
    std::function<OverlaySettings()> overlayInEffect;
    std::function<void(const OverlaySettings&)> overlayChanged;
};

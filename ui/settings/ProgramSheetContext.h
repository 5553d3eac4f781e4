#pragma once

#include "ui/common/ProgramTables.h"

#include <functional>

class GraphRangeHost;
class SettingsStore;

// What the program settings pages work with: the tables they edit, the store
// they remember them in, the graph selector and ranges the graphs page
// refreshes, and how the measurement list takes new columns.
struct ProgramSheetContext {
    ProgramTables tables;
    SettingsStore& store;
    GraphRangeHost& ranges;
    std::function<void()> columnsChanged;
};

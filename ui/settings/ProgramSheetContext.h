#pragma once

#include "overlay/OverlaySettings.h"
#include "ui/common/ProgramTables.h"

#include <functional>

class GraphRangeHost;
class SettingsStore;
struct MqttSettings;
struct RemoteSettings;

// What the program settings pages work with: the tables they edit, the store
// they remember them in, the graph selector and ranges the graphs page
// refreshes, how the measurement list takes new columns, how the overlay
// takes the marks page's values and how the window's remote view takes new
// settings.
struct ProgramSheetContext {
    ProgramTables tables;
    SettingsStore& store;
    GraphRangeHost& ranges;
    std::function<void()> columnsChanged;
    // The overlay's settings in effect, and how the window takes new ones;
    // without them the page shows the stored ones and applies them nowhere.
    std::function<OverlaySettings()> overlayInEffect;
    std::function<void(const OverlaySettings&)> overlayChanged;
    std::function<void(const RemoteSettings&)> remoteApplied;
    std::function<void(const MqttSettings&)> mqttApplied;
};

#pragma once

#include "remote/RemoteState.h"

class Document;
class MonitorCycle;
class ColorTable;
class CountdownController;
class GraphTable;
class ParamTable;

// What the window's monitoring is made of, for the services that publish it
// (the remote view, MQTT).
struct WindowStateSources {
    Document& doc;
    const MonitorCycle& cycle;
    CountdownController& countdown;
    const ParamTable& params;
    const GraphTable& graphs;
    const ColorTable& colours;
};

// The window's monitoring as a remote viewer or the broker gets it.
RemoteState BuildWindowState(const WindowStateSources& sources);

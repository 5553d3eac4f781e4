#pragma once

#include "overlay/GraphLegend.h"

#include <QImage>

struct GraphScene;
struct LogGraphs;
class GraphOverlay;
class GraphTraces;
class LogRun;
class OverlayModel;

// The graph view's picture of `scene`, painted without a window, as the view
// paints it: a full paint with the grid and its labels in the label font.
// Needs a QGuiApplication for the fonts.
// With `overlay` its reference run, marks and rates too; with `legend` that
// legend over the graphs (without it the pixels are the view's own).
QImage PaintGraphPicture(const GraphScene& scene, GraphTraces& traces,
                         GraphOverlay* overlay = nullptr, const GraphLegend* legend = nullptr);

// The parameter number of the column graph `graph` of `graphs` shows; -1 for
// a name the parameter table does not know.
int LogColumnParam(const LogRun& run, const LogGraphs& graphs, int graph);

// The legend of a picture of `run` of the log `file` as `graphs` shows it in
// `scene`: the file and the run's start, what `overlay` draws (may be null),
// and each shown graph's name, unit and range.
GraphLegend LogPictureLegend(const QString& file, const LogRun& run, const LogGraphs& graphs,
                             const GraphScene& scene, const OverlayModel* overlay);

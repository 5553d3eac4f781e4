#pragma once

#include <QImage>

struct GraphScene;
class GraphOverlay;
class GraphTraces;

// The graph view's picture of `scene`, painted without a window, as the view
// paints it: a full paint with the grid and its labels in the label font.
// Needs a QGuiApplication for the fonts.
// With `overlay` its reference run, marks and rates too.
QImage PaintGraphPicture(const GraphScene& scene, GraphTraces& traces,
                         GraphOverlay* overlay = nullptr);

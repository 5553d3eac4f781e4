#pragma once

#include "graphview/ScrollState.h"

class GraphTraces;
class OverlayModel;
class QImage;
class QWidget;

// What the mouse on the graph works with: the view's two scroll states, its
// picture and the traces it plots. The graph view provides it, so the mouse's
// handling needs nothing else of the view.
class GraphSurface {
public:
    virtual GraphTraces& Traces() const = 0;
    virtual ScrollState TimeScroll() const = 0;
    virtual void SetTimeScroll(const ScrollState& state) = 0;
    virtual ScrollState ValueScroll() const = 0;
    virtual void SetValueScroll(const ScrollState& state) = 0;
    // Sets bRedrawAll with `erase`; repaints.
    virtual void Invalidate(bool erase) = 0;
    // The picture as the last paint left it.
    virtual const QImage& Picture() const = 0;
    // The picture to save: the last paint's with the title and the graphs'
    // legend over it.
    virtual QImage SavedPicture() const = 0;
    // Paints what is pending into the picture now.
    virtual void Render() = 0;
    // The widget the picture is shown in.
    virtual QWidget* Surface() const = 0;
    // What is shown besides the graphs (a reference run, marks, rates); null
    // for nothing.
    virtual OverlayModel* Overlay() const { return nullptr; }

protected:
    ~GraphSurface() = default;
};

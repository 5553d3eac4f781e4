#pragma once

#include "graphview/ScrollState.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Document;
struct GraphViewState;
class ColorTable;
class GraphTable;
class GraphReadoutTip;
class GraphSurface;
class QAction;
class QMenu;
class QMouseEvent;
class QPainter;
class QRegion;
class QWheelEvent;
class QWidget;
class SettingsStore;

// The graph view under the mouse. The wheel zooms the time axis around the
// pointer, Ctrl+wheel the current graph's values; a drag with the left button
// pans both; a double click shows the whole history and the current graph's
// whole range. These move the view's bars and the document's TimeHScroll and
// GraphVScroll as the toolbar commands do.
//
// Hovering shows a cross-hair on the sample under the pointer and, beside the
// pointer, its time and every shown graph's value. The cross-hair is drawn over
// the view's picture, so following the pointer repaints only the strips of
// the old and the new lines.
class GraphMouse {
public:
    // All of them must outlive this.
    GraphMouse(GraphSurface& view, Document& doc, const GraphTable& graphs,
               const ColorTable& colours);

    void Wheel(QWheelEvent& event);
    void Press(QMouseEvent& event);
    void Move(QMouseEvent& event);
    void Release(QMouseEvent& event);
    void DoubleClick(QMouseEvent& event);
    // The pointer left the picture.
    void Leave();

    // The context menu: "Сохранить изображение…" and the actions added. The
    // caller owns it.
    QMenu* NewContextMenu(QWidget* parent);
    // Actions the context menu offers too; not owned.
    void AddContextActions(const std::vector<QAction*>& actions) { extraActions_ = actions; }
    // Called with the reference run's new shift in seconds after Shift+drag
    // moved it.
    void OnReferenceShifted(std::function<void(double)> shifted) {
        referenceShifted_ = std::move(shifted);
    }
    // Asks for a file and writes the picture to it as PNG, at the view's
    // size; a file that cannot be written gets a message and stays as it was.
    void SaveImage();
    // The save dialog starts in the folder of the last image saved, kept in
    // `store`; without one, in the home folder.
    void RememberFoldersIn(SettingsStore& store) { store_ = &store; }

    // Brings the read-out up to what the picture shows now, where the
    // pointer rests: a new sample, or with `pictureRedrawn` a new scale.
    void Refresh(bool pictureRedrawn);
    // Draws the cross-hair over the picture.
    void PaintCrossHair(QPainter& painter) const;

    // The point the cross-hair crosses at: the sample's column, the pointer's row.
    std::optional<QPoint> CrossHair() const { return crossHair_; }
    // What the read-out beside the pointer shows, as plain text; empty while
    // none is shown.
    const QString& Readout() const { return readout_; }
    // The read-out's window; null until the first hover.
    GraphReadoutTip* ReadoutTip() const { return tip_; }
    // Whether a drag is under way.
    bool Dragging() const { return dragging_; }

private:
    void Hover(const QPoint& at, const QPoint& globalAt);
    // The read-out at the pointer; without `anew` only when another sample,
    // history length or place is to be shown.
    void ShowReadout(bool anew);
    // The pointer is gone (or dragging): no read-out until it hovers again.
    void HideHover();
    // No sample under the pointer.
    void HideReadout();
    void MoveCrossHair(std::optional<QPoint> to);
    QRegion Strips(const QPoint& at) const;
    bool ZoomTime(bool in, int x);
    bool ZoomValue(bool in, int y);
    void ShowTime(const ScrollState& state);
    // Shift+drag: the reference run follows the pointer by `pixels`.
    void ShiftReference(int pixels);
    void ShowValue(const ScrollState& state);
    QWidget* Viewport() const;

    GraphSurface& view_;
    Document& doc_;
    GraphViewState& state_;  // the document's graph view part
    const GraphTable& graphs_;
    const ColorTable& colours_;
    SettingsStore* store_ = nullptr;

    int wheelRest_ = 0;  // eighths of a degree not yet turned into a step
    bool dragging_ = false;
    bool shiftingReference_ = false;  // the drag moves the reference run
    double pressedShift_ = 0.0;
    std::vector<QAction*> extraActions_;
    std::function<void(double)> referenceShifted_;
    QPoint pressedAt_;
    ScrollState pressedTime_;
    ScrollState pressedValue_;

    // What the read-out shows.
    struct Shown {
        std::int64_t sample;
        std::int64_t count;  // of the history
        QPoint at;           // where the pointer was on the screen
        bool operator==(const Shown&) const = default;
    };

    std::optional<QPoint> pointer_;  // where it rests on the picture, while hovering
    QPoint pointerGlobal_;
    std::optional<Shown> shown_;
    std::optional<QPoint> crossHair_;
    QString readout_;
    GraphReadoutTip* tip_ = nullptr;  // the viewport's child
};

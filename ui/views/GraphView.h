#pragma once

#include "graph/GraphPainter.h"
#include "graph/HistorySummary.h"
#include "graph/HistoryTraces.h"
#include "model/DocumentObserver.h"
#include "overlay/GraphLegend.h"
#include "ui/views/GraphSurface.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class Document;
struct GraphViewState;
class ColorTable;
class GraphTable;
class GraphMouse;
class QScrollBar;

// The graph view: the sample history as up to twelve coloured polylines over
// a common time axis, with the grid and its labels. A horizontal bar scrolls
// time, a vertical one the current graph's values.
//
// The picture lives in an image of the view's size. A new sample adds only its
// segments to it and repaints only the columns they touch; everything that
// changes the picture as a whole (scale, scroll, size, colours, graphs) sets
// the document's bRedrawAll, and the next paint redraws the image by pixel
// columns, at the same cost for any length of history.
class GraphView : public QAbstractScrollArea, public DocumentObserver, public GraphSurface {
    Q_OBJECT
public:
    // What the graphs plot: the live history or a recorded run.
    GraphTraces& Traces() const override { return *source_; }
    // The tables are the main frame's; all three must outlive the view.
    GraphView(Document& doc, const GraphTable& graphs, const ColorTable& colours,
              QWidget* parent = nullptr);
    // The same view over the samples of `source` (a recorded run) instead of
    // the document's history; `source` must outlive the view.
    GraphView(Document& doc, const GraphTable& graphs, const ColorTable& colours,
              GraphTraces& source, QWidget* parent = nullptr);
    ~GraphView() override;

    // The horizontal bar takes TimeHScroll, the vertical one the current
    // graph's GraphVScroll entry; the next paint is a full one.
    void InitialUpdate();

    // The bars' states. Applying one shows it on the bar as a bar would (the
    // position kept within nMin .. nMax - nPage + 1).
    ScrollState TimeScroll() const override { return time_; }
    void SetTimeScroll(const ScrollState& state) override;
    ScrollState ValueScroll() const override { return value_; }
    void SetValueScroll(const ScrollState& state) override;
    // The vertical bar is off while there is no current graph.
    void SetValueScrollEnabled(bool enabled);

    // The commands of the toolbar.
    void ZoomInX();
    void ZoomOutX();
    void ZoomInY();
    void ZoomOutY();

    // Sets bRedrawAll with `erase`; repaints. Without `erase` a new sample's
    // segments are drawn at once and only their columns are repainted.
    void Invalidate(bool erase) override;

    // The picture as the last paint left it.
    const QImage& Picture() const override { return image_; }
    QImage SavedPicture() const override;
    // Paints what is pending into the picture now, as the next paint would.
    void Render() override;

    // The title and the graphs' legend, as saved pictures carry them; the
    // view shows it over the graphs while ShowLegend is on (as it is at
    // first).
    GraphLegend Legend() const;
    void ShowLegend(bool shown);
    bool LegendShown() const { return legendShown_; }
    // The title's lines; none by default.
    void SetLegendTitle(std::function<QStringList()> title);
    // The parameter whose unit graph `graph` has; by default its Param.
    void SetLegendParam(std::function<int(int graph)> param);
    // Where the next incremental paint starts.
    std::int64_t RememberedIndex() const { return painter_.Remembered(); }
    QScrollBar* TimeBar() const;
    QScrollBar* ValueBar() const;
    // The wheel, drags, hovering and the context menu on the picture.
    GraphMouse& Mouse() const { return *mouse_; }

    // GraphSurface
    QWidget* Surface() const override { return viewport(); }
    OverlayModel* Overlay() const override { return overlay_; }

    // Shows `overlay` besides the graphs from the next paint on; null for
    // nothing. Not owned; it must outlive the view or be taken back first.
    void SetOverlay(OverlayModel* overlay);
    // When the live history's first sample was taken, by the program's clock.
    QDateTime FirstSampleTime() const { return firstSampleTime_; }

    // DocumentObserver
    void OnSampleAppended(const DataSample& sample) override;
    void OnHistoryCleared() override;
    bool ReadTimeScroll(ScrollState& state) override;
    void ApplyTimeScroll(const ScrollState& state) override;
    void InvalidateGraph(bool erase) override { Invalidate(erase); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnTimeAction(int action);
    void OnValueAction(int action);
    void ShowOnBar(QScrollBar* bar, const ScrollState& state);
    // The paint algorithm: automatic scaling, then a full or an incremental
    // paint. Returns the columns changed, all of them for a full paint.
    ColumnStrip Draw();
    bool AutoScaleOnce();
    GraphScene Scene() const;
    void StoreValueScroll();
    void RedrawAll();

    Document& doc_;

    GraphViewState& state_;  // the document's graph view part
    const GraphTable& graphs_;
    const ColorTable& colours_;
    ScrollState time_;
    ScrollState value_;
    QImage image_;
    QFont labelFont_;
    HistorySummary summary_;
    HistoryTraces traces_;
    GraphTraces* source_;  // what the graphs plot: traces_ or a recorded run
    GraphPainter painter_;
    std::int64_t autoScaledAt_ = -1;  // the history length the last adjustment was for
    bool settingBar_ = false;
    std::unique_ptr<GraphMouse> mouse_;
    OverlayModel* overlay_ = nullptr;
    QDateTime firstSampleTime_;
    bool legendShown_ = true;
    std::function<QStringList()> legendTitle_;
    std::function<int(int)> legendParam_;
    QImage legendImage_;  // the legend as the last full paint drew it
};

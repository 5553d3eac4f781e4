/*
 * Keeps the graph picture in image_ and copies it to the viewport, with the legend and cross-hair
 * laid over the copy. Scrolling, zooming and resizing set the document's bRedrawAll and schedule a
 * paint, in which Draw rebuilds the image; Invalidate without erase instead draws new segments at
 * once and repaints just their columns. Both scroll states are kept here in time_ and value_,
 * matched to what the bars can show, and are handed to the painter through Scene. Mouse input goes
 * to GraphMouse, which works back on the view through its surface interface.
 */
#include "ui/views/GraphView.h"

#include "graph/ColorTable.h"
#include "graph/GraphScroll.h"
#include "graph/GraphTable.h"
#include "graph/ImageText.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "overlay/OverlayModel.h"
#include "platform/Clock.h"
#include "ui/views/GraphMouse.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// What the main frame gives both bars when it builds the panes; the initial
// update replaces it.
constexpr ScrollState kCreationBars{10, 10000, 1000, 0};

ScrollCode CodeOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineBack;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineForward;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageBack;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageForward;
        case QAbstractSlider::SliderMove:
            return ScrollCode::Thumb;
        default:
            return ScrollCode::Other;
    }
}

// The stride is counted in pixels, so the image must have 32 bits per pixel: 1200 bytes per line
// give a stride of 300. The buffer points into the image and must not be used after image_ is
// replaced.
PixelBuffer BufferOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<int>(image.bytesPerLine() / 4)};
}

}  // namespace

// traces_ isn't constructed yet when it is passed here; the other constructor only takes its
// address, and must not read from it before the member is built.
GraphView::GraphView(Document& doc, const GraphTable& graphs, const ColorTable& colours,
                     QWidget* parent)
    : GraphView(doc, graphs, colours, traces_, parent) {}

GraphView::GraphView(Document& doc, const GraphTable& graphs, const ColorTable& colours,
                     GraphTraces& source, QWidget* parent)
    : QAbstractScrollArea(parent),
      doc_(doc),
      state_(doc.GraphView()),
      graphs_(graphs),
      colours_(colours),
      time_(kCreationBars),
      value_(kCreationBars),
      labelFont_(ImageText::LabelFont()),
      traces_(doc.Samples, summary_),
      source_(&source) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent covers every exposed pixel with the image, so Qt needn't erase the background
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    ShowOnBar(TimeBar(), time_);
    ShowOnBar(ValueBar(), value_);
    connect(TimeBar(), &QScrollBar::actionTriggered, this, &GraphView::OnTimeAction);
    connect(ValueBar(), &QScrollBar::actionTriggered, this, &GraphView::OnValueAction);
    doc_.AddObserver(this);
    mouse_ = std::make_unique<GraphMouse>(*this, doc, graphs, colours);
}

GraphView::~GraphView() {
    doc_.RemoveObserver(this);
}

QScrollBar* GraphView::TimeBar() const {
    return horizontalScrollBar();
}

QScrollBar* GraphView::ValueBar() const {
    return verticalScrollBar();
}

void GraphView::InitialUpdate() {
    SetTimeScroll(state_.TimeHScroll);
    const bool current = state_.HasCurrentGraph();
    if (current)
        SetValueScroll(state_.GraphVScroll[static_cast<std::size_t>(state_.iCurGraph)]);
    SetValueScrollEnabled(current);
    RedrawAll();
}

void GraphView::ShowOnBar(QScrollBar* bar, const ScrollState& state) {
    // Tells the action handlers that a change of the bar comes from the view and isn't a user's
    // scroll.
    settingBar_ = true;
    // A bar's position runs up to nMax - nPage + 1.
    const std::int64_t top =
        std::max<std::int64_t>(state.nMin, std::int64_t{state.nMax} - std::max(state.nPage, 0) + 1);
    bar->setRange(state.nMin, static_cast<int>(std::min<std::int64_t>(top, INT_MAX)));
    bar->setPageStep(std::max(state.nPage, 0));
    bar->setSingleStep(1);
    bar->setValue(state.nPos);
    bar->setSliderPosition(state.nPos);
    settingBar_ = false;
}

// Keeps the adjusted state, so that time_ and the bar agree. It neither repaints nor writes
// state_.TimeHScroll; callers that need either do it themselves.
void GraphView::SetTimeScroll(const ScrollState& state) {
    time_ = graph_scroll::AsShownByBar(state);
    ShowOnBar(TimeBar(), time_);
}

void GraphView::SetValueScroll(const ScrollState& state) {
    value_ = graph_scroll::AsShownByBar(state);
    ShowOnBar(ValueBar(), value_);
}

void GraphView::SetValueScrollEnabled(bool enabled) {
    ValueBar()->setEnabled(enabled);
}

void GraphView::OnTimeAction(int action) {
    if (settingBar_)
        return;
    const int line = graph_scroll::TimeLineStep(time_, state_.iHLineDiv);
    // Qt has already moved the slider position when it reports the action, so for a drag this is
    // where the thumb now is, while time_ still holds the state before it.
    SetTimeScroll(graph_scroll::Scroll(time_, CodeOf(action), line, TimeBar()->sliderPosition()));
    RedrawAll();
}

void GraphView::OnValueAction(int action) {
    if (settingBar_ || !state_.HasCurrentGraph()) {
        // Qt takes the slider position as the bar's value once this handler returns; putting
        // value_ back here cancels the move.
        ShowOnBar(ValueBar(), value_);
        return;
    }
    const int line = graph_scroll::ValueLineStep(
        value_, state_.iVLineDiv[static_cast<std::size_t>(state_.iCurGraph)]);
    SetValueScroll(
        graph_scroll::Scroll(value_, CodeOf(action), line, ValueBar()->sliderPosition()));
    StoreValueScroll();
    RedrawAll();
}

// Each graph has its own value scroll, so the state goes into the current graph's entry, from
// which InitialUpdate reads it again.
void GraphView::StoreValueScroll() {
    if (state_.HasCurrentGraph())
        state_.GraphVScroll[static_cast<std::size_t>(state_.iCurGraph)] = value_;
}

void GraphView::ZoomInX() {
    if (const std::optional<ScrollState> zoomed = graph_scroll::ZoomIn(time_)) {
        SetTimeScroll(*zoomed);
        // Stores time_ rather than *zoomed, since SetTimeScroll may have adjusted it to the bar.
        // When ZoomIn gives no state, nothing changes and nothing is repainted.
        state_.TimeHScroll = time_;
        RedrawAll();
    }
}

void GraphView::ZoomOutX() {
    SetTimeScroll(graph_scroll::ZoomOut(time_));
    state_.TimeHScroll = time_;
    RedrawAll();
}

void GraphView::ZoomInY() {
    if (!state_.HasCurrentGraph())
        return;
    if (const std::optional<ScrollState> zoomed = graph_scroll::ZoomIn(value_)) {
        SetValueScroll(*zoomed);
        StoreValueScroll();
        RedrawAll();
    }
}

void GraphView::ZoomOutY() {
    if (!state_.HasCurrentGraph())
        return;
    SetValueScroll(graph_scroll::ZoomOut(value_));
    StoreValueScroll();
    RedrawAll();
}

void GraphView::RedrawAll() {
    state_.bRedrawAll = 1;
    viewport()->update();
}

// While a full redraw is pending, drawing segments would be wasted work, so the paint is left to
// do everything. Otherwise the image is updated here, and paintEvent just copies the changed
// columns.
void GraphView::Invalidate(bool erase) {
    if (erase || state_.bRedrawAll) {
        RedrawAll();
        return;
    }
    const ColumnStrip strip = Draw();
    if (strip.Empty())
        return;
    // Both ends of the strip are included: left 10 and right 14 make 5 columns.
    viewport()->update(QRect(strip.left, 0, strip.right - strip.left + 1, image_.height()));
}

void GraphView::Render() {
    Draw();
}

GraphScene GraphView::Scene() const {
    GraphScene scene = GraphScene::Of(state_, doc_.Monitoring().TimerPeriod, graphs_, colours_,
                                      time_, value_, image_.width(), image_.height());
    scene.background = palette().color(QPalette::Base).rgb();
    return scene;
}

bool GraphView::AutoScaleOnce() {
    const std::int64_t n = source_->Count();
    // autoScaledAt_ is set only when a new window was found; without one, the next call at the
    // same length tries again.
    if (state_.bAutoScaleX == 0 || n < 2 || autoScaledAt_ == n)
        return false;
    const std::optional<ScrollState> next = graph_scroll::AutoScaleX(
        time_, n, state_.iMinTime, state_.iMaxTime, state_.bKeepWidth != 0);
    if (!next)
        return false;
    // Once per new sample: when the new window still ends at the newest
    // sample (the axis is full, or the window is a few samples wide), the
    // next paint does not adjust again.
    autoScaledAt_ = n;
    SetTimeScroll(*next);
    state_.bRedrawAll = 1;
    return true;
}

// The order matters: the image gets its size first, as Scene and the buffer take theirs from it,
// and automatic scaling comes before Scene, which copies time_, and before the test of bRedrawAll,
// which it may set. An empty viewport returns no columns and leaves the flag set.
ColumnStrip GraphView::Draw() {
    const QSize size = viewport()->size();
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_RGB32);
        state_.bRedrawAll = 1;
    }
    if (image_.isNull())
        return {};
    AutoScaleOnce();
    const GraphScene scene = Scene();
    const PixelBuffer buffer = BufferOf(image_);
    if (state_.bRedrawAll == 0)
        return painter_.PaintIncremental(buffer, scene, *source_);
    // With fewer than two samples the flag stays set, so the next draw is a full one again;
    // incremental drawing starts only after a full paint with at least two.
    if (source_->Count() >= 2)
        state_.bRedrawAll = 0;
    if (overlay_) {
        overlay_->SetPeriod(doc_.Monitoring().TimerPeriod);
        overlay_->PlaceMarks(firstSampleTime_);
    }
    ImageText text(image_, labelFont_);
    painter_.PaintFull(buffer, scene, *source_, text);
    // Kept apart from image_, so that incremental paints don't have to draw around it. It is
    // renewed only in a full paint, which is why the legend's setters call RedrawAll.
    legendImage_ = legendShown_ ? GraphLegendImage(Legend(), scene.text) : QImage();
    ColumnStrip all;
    all.Add(0);
    all.Add(image_.width() - 1);
    return all;
}

void GraphView::OnSampleAppended(const DataSample&) {
    // The document stores a sample before telling its observers, so a size of 1 means this is the
    // first.
    if (doc_.Samples.size() == 1)
        firstSampleTime_ = platform_clock::Now();
}

void GraphView::OnHistoryCleared() {
    summary_.Clear();
    // No history has length -1, so a new history that reaches the old length is scaled again.
    autoScaledAt_ = -1;
    firstSampleTime_ = QDateTime();
    // A view of a recorded run leaves the overlay alone, as the live history's clearing doesn't
    // change what it plots.
    if (overlay_ && source_ == &traces_)
        overlay_->HistoryCleared();
}

void GraphView::SetOverlay(OverlayModel* overlay) {
    overlay_ = overlay;
    painter_.SetOverlay(overlay ? &overlay->Painter() : nullptr);
    RedrawAll();
}

bool GraphView::ReadTimeScroll(ScrollState& state) {
    state = time_;
    return true;
}

void GraphView::ApplyTimeScroll(const ScrollState& state) {
    SetTimeScroll(state);
}

void GraphView::paintEvent(QPaintEvent* event) {
    const bool full = state_.bRedrawAll != 0 || image_.size() != viewport()->size();
    if (full)
        Draw();
    // Called after Draw, so that the mouse's handling finds the picture already up to date.
    mouse_->Refresh(full);
    QPainter painter(viewport());
    // Rectangle by rectangle, each clipped to itself: a region of several
    // rectangles (the cross-hair's strips) would send every row of them down
    // the slow path of a complex clip.
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        painter.drawImage(rect, image_, rect);
    }
    if (!legendImage_.isNull()) {
        for (const QRect& rect : event->region()) {
            painter.setClipRect(rect);
            painter.drawImage(0, 0, legendImage_);
        }
    }
    painter.setClipping(false);
    // Drawn last and on the viewport only, so it lies over the legend and never gets into image_.
    mouse_->PaintCrossHair(painter);
}

GraphLegend GraphView::Legend() const {
    GraphLegend legend;
    if (legendTitle_)
        legend.title = legendTitle_();
    const auto name = [this](int j) { return graphs_.ShownName(j); };
    const auto param = [this](int j) { return legendParam_ ? legendParam_(j) : graphs_[j].Param; };
    legend.entries = GraphLegend::ShownGraphs(Scene(), name, param);
    return legend;
}

QImage GraphView::SavedPicture() const {
    // The copy shares its pixels until it is drawn on, so image_ stays without the legend. The
    // legend is added even while ShowLegend is off.
    QImage picture = image_;
    DrawGraphLegend(picture, Legend(), Scene().text);
    return picture;
}

void GraphView::ShowLegend(bool shown) {
    legendShown_ = shown;
    RedrawAll();
}

void GraphView::SetLegendTitle(std::function<QStringList()> title) {
    legendTitle_ = std::move(title);
    RedrawAll();
}

void GraphView::SetLegendParam(std::function<int(int)> param) {
    legendParam_ = std::move(param);
    RedrawAll();
}

void GraphView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    RedrawAll();
}

bool GraphView::viewportEvent(QEvent* event) {
    // The pointer leaves the viewport, not the scroll area as a whole, so the event is caught
    // here; the base class still gets it.
    if (event->type() == QEvent::Leave)
        mouse_->Leave();
    return QAbstractScrollArea::viewportEvent(event);
}

void GraphView::wheelEvent(QWheelEvent* event) {
    mouse_->Wheel(*event);
}

void GraphView::mousePressEvent(QMouseEvent* event) {
    mouse_->Press(*event);
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
    mouse_->Move(*event);
}

void GraphView::mouseReleaseEvent(QMouseEvent* event) {
    mouse_->Release(*event);
}

void GraphView::mouseDoubleClickEvent(QMouseEvent* event) {
    mouse_->DoubleClick(*event);
}

void GraphView::contextMenuEvent(QContextMenuEvent* event) {
    // exec returns when the menu closes, and the menu is then deleted at once instead of staying a
    // child of the view until the view goes.
    const std::unique_ptr<QMenu> menu(mouse_->NewContextMenu(this));
    menu->exec(event->globalPos());
}

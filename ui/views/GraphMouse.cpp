/*
 * Turns mouse events into scroll positions, a reference shift and a hover read-out. The arithmetic
 * is left to graph_gestures; ShowTime and ShowValue pass a result to the view and then copy the
 * view's position into the document, and a redraw is asked for only when something moved. Press
 * records where a drag starts, Move works from that record and Release ends it. Hover keeps the
 * pointer's place, from which ShowReadout sets the cross-hair and the tip, and Refresh repeats
 * this when the data or the picture changes under a resting pointer.
 */
#include "ui/views/GraphMouse.h"

#include "graph/ColorTable.h"
#include "graph/GraphAxis.h"
#include "graph/GraphGestures.h"
#include "graph/GraphPainter.h"
#include "graph/GraphReadout.h"
#include "graph/GraphScroll.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "overlay/OverlayModel.h"
#include "platform/Clock.h"
#include "platform/FileIo.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/views/GraphReadoutTip.h"
#include "ui/views/GraphSurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace {

// One notch of a wheel, in eighths of a degree.
constexpr int kWheelStep = 120;
// How much of the label colour the cross-hair takes; the rest is the background.
constexpr double kCrossHairShare = 0.6;

// Opaque, so that its strips are plain fills: blending them would cost more
// than the whole hover.
QColor CrossHairColour(QRgb text, QRgb background) {
    // Weighted mean of one channel: a black label (0) on a white background (255) gives 0.6 * 0 +
    // 0.4 * 255 = 102, a dark grey.
    auto mix = [](int a, int b) {
        return static_cast<int>(kCrossHairShare * a + (1.0 - kCrossHairShare) * b);
    };
    return QColor(mix(qRed(text), qRed(background)), mix(qGreen(text), qGreen(background)),
                  mix(qBlue(text), qBlue(background)));
}

FileDialogSpec ImageDialog() {
    FileDialogSpec spec;
    spec.title = QCoreApplication::translate("GraphMouse", "Сохранить изображение");
    spec.filters = {QCoreApplication::translate("GraphMouse", "Изображения PNG (*.png)"),
                    QCoreApplication::translate("GraphMouse", "Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("png");
    // Built at each call, so the name carries the time of this save. The time is written with
    // hyphens because a colon is not allowed in file names on Windows.
    spec.initialName =
        QStringLiteral("График_%1.png")
            .arg(platform_clock::Now().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    return spec;
}

// Writes `image` as PNG, every step checked up to the commit: a failed write
// leaves whatever was at `path` untouched. Empty on success, else the reason.
// The picture is encoded first, so that the encoder never meets a failed write.
QString WritePng(const QImage& image, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return writer.errorString();
    const file_io::Failure failed = file_io::ReplaceWhole(path, png);
    return failed ? failed.reason : QString();
}

}  // namespace

GraphMouse::GraphMouse(GraphSurface& view, Document& doc, const GraphTable& graphs,
                       const ColorTable& colours)
    : view_(view), doc_(doc), state_(doc.GraphView()), graphs_(graphs), colours_(colours) {
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    Viewport()->setMouseTracking(true);
}

QWidget* GraphMouse::Viewport() const {
    return view_.Surface();
}

void GraphMouse::ShowTime(const ScrollState& state) {
    view_.SetTimeScroll(state);
    // Read back from the view, so that the document holds the position the view really took.
    state_.TimeHScroll = view_.TimeScroll();
}

// Needs a current graph, since its number is the index into GraphVScroll; the callers check
// HasCurrentGraph first.
void GraphMouse::ShowValue(const ScrollState& state) {
    view_.SetValueScroll(state);
    state_.GraphVScroll[static_cast<std::size_t>(state_.iCurGraph)] = view_.ValueScroll();
}

// Returns false when there is nothing to zoom to or the position stays the same, so that Wheel can
// skip the redraw.
bool GraphMouse::ZoomTime(bool in, int x) {
    const std::optional<ScrollState> zoomed = graph_gestures::ZoomTimeAt(
        view_.TimeScroll(), in ? graph_gestures::Zoom::In : graph_gestures::Zoom::Out, x,
        Viewport()->width(), state_.iMinTime, state_.iMaxTime);
    if (!zoomed || *zoomed == view_.TimeScroll())
        return false;
    ShowTime(*zoomed);
    return true;
}

bool GraphMouse::ZoomValue(bool in, int y) {
    if (!state_.HasCurrentGraph())
        return false;
    const std::optional<ScrollState> zoomed = graph_gestures::ZoomValueAt(
        view_.ValueScroll(), in ? graph_gestures::Zoom::In : graph_gestures::Zoom::Out, y,
        Viewport()->height());
    if (!zoomed || *zoomed == view_.ValueScroll())
        return false;
    ShowValue(*zoomed);
    return true;
}

void GraphMouse::Wheel(QWheelEvent& event) {
    event.accept();
    const int delta = event.angleDelta().y();
    // A turn the other way starts afresh.
    if ((delta > 0) != (wheelRest_ > 0))
        wheelRest_ = 0;
    // Fine-grained wheels send less than a notch at a time, so the turns are summed. Three turns
    // of 50 make 150: one step, with 30 kept for later. Division and remainder both round toward
    // zero, so -150 gives -1 step and keeps -30.
    wheelRest_ += delta;
    const int steps = wheelRest_ / kWheelStep;
    wheelRest_ %= kWheelStep;
    // Steps turned during a drag are dropped, not saved up: the next Move starts from the
    // positions taken at the press and would undo the zoom.
    if (steps == 0 || dragging_)
        return;
    const QPoint at = event.position().toPoint();
    const bool values = (event.modifiers() & Qt::ControlModifier) != 0;
    bool changed = false;
    // One zoom per step, each starting from the position the last one left. The result is gathered
    // with |=, which still runs the later steps after one has succeeded.
    for (int i = 0; i < std::abs(steps); ++i)
        changed |= values ? ZoomValue(steps > 0, at.y()) : ZoomTime(steps > 0, at.x());
    if (!changed)
        return;
    view_.Invalidate(true);
    // The zoom can put another sample under a pointer that has not moved.
    Hover(at, event.globalPosition().toPoint());
}

void GraphMouse::Press(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    event.accept();
    dragging_ = true;
    pressedAt_ = event.position().toPoint();
    // Move applies the whole distance from the press to these positions, so rounding does not add
    // up from one event to the next.
    pressedTime_ = view_.TimeScroll();
    pressedValue_ = view_.ValueScroll();
    OverlayModel* overlay = view_.Overlay();
    // Decided once, at the press: pressing or letting go of Shift later does not change what the
    // drag moves.
    shiftingReference_ = (event.modifiers() & Qt::ShiftModifier) != 0 && overlay != nullptr &&
                         overlay->HasReference();
    pressedShift_ = overlay != nullptr ? overlay->Shift() : 0.0;
    // Also forgets the pointer, so the read-out stays away until Release hovers again.
    HideHover();
    Viewport()->setCursor(Qt::ClosedHandCursor);
}

void GraphMouse::Move(QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    if (!dragging_) {
        Hover(at, event.globalPosition().toPoint());
        return;
    }
    event.accept();
    const QPoint moved = at - pressedAt_;
    if (shiftingReference_) {
        ShiftReference(moved.x());
        return;
    }
    const ScrollState time = graph_gestures::Pan(pressedTime_, moved.x(), Viewport()->width());
    bool changed = false;
    if (time != view_.TimeScroll()) {
        ShowTime(time);
        changed = true;
    }
    // With no current graph there is no value bar to move, and the drag pans time alone.
    if (state_.HasCurrentGraph()) {
        const ScrollState value =
            graph_gestures::Pan(pressedValue_, moved.y(), Viewport()->height());
        if (value != view_.ValueScroll()) {
            ShowValue(value);
            changed = true;
        }
    }
    if (changed)
        view_.Invalidate(true);
}

void GraphMouse::Release(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    event.accept();
    if (dragging_) {
        dragging_ = false;
        Viewport()->unsetCursor();
        // The new shift is reported once, when the drag ends, while ShiftReference has already
        // been moving the picture along. The overlay is looked up again because it may be absent
        // by now.
        if (shiftingReference_ && view_.Overlay() != nullptr && referenceShifted_)
            referenceShifted_(view_.Overlay()->Shift());
        shiftingReference_ = false;
    }
    // Brings back the read-out that Press took away. The button may be let go outside the picture;
    // ShowReadout then shows nothing.
    Hover(event.position().toPoint(), event.globalPosition().toPoint());
}

// `pixels` is the distance from the press, applied to the shift held at that moment and not to the
// present one, which already includes earlier moves of this drag.
void GraphMouse::ShiftReference(int pixels) {
    OverlayModel* overlay = view_.Overlay();
    if (overlay == nullptr || !overlay->HasReference())
        return;
    const TimeAxis axis =
        TimeAxis::Of(state_.iMinTime, state_.iMaxTime, view_.TimeScroll(), Viewport()->width());
    const double shift = graph_gestures::ShiftedReference(pressedShift_, pixels, axis,
                                                          doc_.Monitoring().TimerPeriod);
    if (shift == overlay->Shift())
        return;
    overlay->SetShift(shift);
    view_.Invalidate(true);
}

// Starts no drag, so the release that follows only renews the hover.
void GraphMouse::DoubleClick(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    event.accept();
    ShowTime(graph_gestures::WholeHistory(view_.TimeScroll(), view_.Traces().Count(),
                                          state_.iMinTime, state_.iMaxTime));
    if (state_.HasCurrentGraph())
        ShowValue(graph_scroll::WholeRange(view_.ValueScroll()));
    view_.Invalidate(true);
}

void GraphMouse::Leave() {
    HideHover();
}

void GraphMouse::Hover(const QPoint& at, const QPoint& globalAt) {
    pointer_ = at;
    pointerGlobal_ = globalAt;
    ShowReadout(false);
}

void GraphMouse::Refresh(bool pictureRedrawn) {
    // The pointer is unknown after Leave, a press or the opening of the menu, and new data must
    // not bring the read-out back then.
    if (pointer_ && !dragging_)
        ShowReadout(pictureRedrawn);
}

// `pointer_` must be set: Hover has just stored it and Refresh tests it.
void GraphMouse::ShowReadout(bool anew) {
    const QWidget* viewport = Viewport();
    const int width = viewport->width();
    const TimeAxis axis = TimeAxis::Of(state_.iMinTime, state_.iMaxTime, view_.TimeScroll(), width);
    const std::int64_t n = view_.Traces().Count();
    const std::optional<std::int64_t> sample =
        graph_gestures::SampleAtColumn(axis, pointer_->x(), width, n);
    if (!sample || !viewport->rect().contains(*pointer_)) {
        HideReadout();
        return;
    }
    // The vertical line snaps to the sample's column while the horizontal one stays at the
    // pointer. The crossing is compared as well as the sample, because a scrolled axis can move
    // the same sample to another column.
    const QPoint crossing(axis.X(*sample), pointer_->y());
    // The same sample of the same history at the same place: nothing to do.
    if (!anew && crossing == crossHair_ && shown_ == Shown{*sample, n, pointerGlobal_})
        return;
    MoveCrossHair(crossing);
    shown_ = {*sample, n, pointerGlobal_};
    OverlayModel* overlay = view_.Overlay();
    const GraphReadout readout =
        GraphReadout::Of(view_.Traces(), *sample, graphs_, colours_, state_.iCurGraph,
                         overlay != nullptr ? overlay->Reference() : nullptr,
                         overlay != nullptr ? overlay->Rates() : nullptr);
    readout_ = readout.PlainText();
    // Made at the first read-out and then reused; as a child of the viewport it is deleted with
    // it.
    if (tip_ == nullptr)
        tip_ = new GraphReadoutTip(Viewport());
    tip_->Show(readout, pointerGlobal_, Viewport()->palette().color(QPalette::Base).rgb(),
               ColorTable::ToArgb(colours_[ColorTable::kText]));
}

void GraphMouse::HideHover() {
    pointer_.reset();
    HideReadout();
}

// Keeps `pointer_`, unlike HideHover, so that Refresh can show the read-out once a sample comes to
// lie under the resting pointer.
void GraphMouse::HideReadout() {
    MoveCrossHair(std::nullopt);
    readout_.clear();
    shown_.reset();
    if (tip_ != nullptr)
        tip_->hide();
}

// Must cover the same one-pixel lines that PaintCrossHair fills, or parts of an old cross-hair
// would stay on the screen.
QRegion GraphMouse::Strips(const QPoint& at) const {
    const QSize size = Viewport()->size();
    QRegion strips(at.x(), 0, 1, size.height());
    strips += QRect(0, at.y(), size.width(), 1);
    return strips;
}

void GraphMouse::MoveCrossHair(std::optional<QPoint> to) {
    if (to == crossHair_)
        return;
    // The old lines are added before `crossHair_` changes, so that one update both wipes them and
    // draws the new ones. When the cross-hair appears or goes, only one pair is in the region.
    QRegion dirty;
    if (crossHair_)
        dirty += Strips(*crossHair_);
    if (to)
        dirty += Strips(*to);
    crossHair_ = to;
    Viewport()->update(dirty);
}

void GraphMouse::PaintCrossHair(QPainter& painter) const {
    if (!crossHair_)
        return;
    const QColor colour = CrossHairColour(ColorTable::ToArgb(colours_[ColorTable::kText]),
                                          Viewport()->palette().color(QPalette::Base).rgb());
    const QSize size = Viewport()->size();
    // The pixel where the lines meet is filled twice, which does not show because the colour is
    // opaque.
    painter.fillRect(QRect(crossHair_->x(), 0, 1, size.height()), colour);
    painter.fillRect(QRect(0, crossHair_->y(), size.width(), 1), colour);
}

QMenu* GraphMouse::NewContextMenu(QWidget* parent) {
    HideHover();  // the read-out would lie over the menu
    auto* menu = new QMenu(parent);
    QAction* save =
        menu->addAction(QCoreApplication::translate("GraphMouse", "Сохранить изображение…"));
    // The menu is the connection's context, so the connection ends with it; this object has to
    // outlive the menu.
    QObject::connect(save, &QAction::triggered, menu, [this] { SaveImage(); });
    if (!extraActions_.empty()) {
        menu->addSeparator();
        // The menu only lists these actions and does not become their owner, so deleting it leaves
        // them alive.
        for (QAction* action : extraActions_)
            menu->addAction(action);
    }
    return menu;
}

void GraphMouse::SaveImage() {
    HideHover();
    QWidget* parent = Viewport()->window();
    const QString path =
        store_ != nullptr
            ? RecentFolderDialogs(*store_, FileKind::GraphImage).SaveFileName(parent, ImageDialog())
            : OperatorDialogs::Current().SaveFileName(parent, [] {
                  FileDialogSpec spec = ImageDialog();
                  spec.startFolder = QDir::homePath();
                  return spec;
              }());
    // An empty path means that the operator cancelled.
    if (path.isEmpty())
        return;
    // Rendered after the dialog has closed, so the file shows the view as it is now and not as it
    // was when the command was given.
    view_.Render();
    const QString failure = WritePng(view_.SavedPicture(), path);
    if (!failure.isEmpty()) {
        OperatorDialogs::Current().Message(
            parent, QCoreApplication::translate("GraphMouse", "Ошибка при записи файла %1\n%2")
                        .arg(QDir::toNativeSeparators(path), failure));
    }
}

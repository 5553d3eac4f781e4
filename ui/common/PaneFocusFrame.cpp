/*
 * Lays a frame over a pane that is visible while the pane or a widget inside it has the keyboard
 * focus. The application's focusChanged signal drives Follow, which shows or hides the frame, and
 * an event filter on the pane keeps the size in step.
 */
#include "ui/common/PaneFocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

PaneFocusFrame::PaneFocusFrame(QWidget* pane) : QWidget(pane), pane_(pane) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("qt_pane_focus_frame"));
    pane_->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Follow(now); });
    // The signal reports changes alone, so focus already in the pane is picked up here.
    Follow(QApplication::focusWidget());
}

void PaneFocusFrame::Follow(QWidget* focus) {
    const bool inside = focus != nullptr && (focus == pane_ || pane_->isAncestorOf(focus));
    if (inside) {
        setGeometry(pane_->rect());
        raise();
    }
    setVisible(inside);
}

bool PaneFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pane_ && event->type() == QEvent::Resize)
        setGeometry(pane_->rect());
    return QWidget::eventFilter(watched, event);
}

void PaneFocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), colour);
    // QRect::bottom() is the last row inside, hence the + 1: a height of 100 fills rows 98 and 99.
    painter.fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), colour);
    painter.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), colour);
    painter.fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), colour);
}

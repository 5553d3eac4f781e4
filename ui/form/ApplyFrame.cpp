/*
 * Draws a one-pixel outline whose colour is worked out from the dirty flag at each paint.
 */
#include "ui/form/ApplyFrame.h"

#include <QPainter>

ApplyFrame::ApplyFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ApplyFrame::SetDirty(bool dirty) {
    dirty_ = dirty;
    update();
}

QColor ApplyFrame::FrameColor() const {
    return dirty_ ? QColor(255, 0, 0) : palette().color(QPalette::Button);
}

void ApplyFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(FrameColor(), 1));
    p.setBrush(Qt::NoBrush);
    // The pen covers one pixel beyond the rectangle's size, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

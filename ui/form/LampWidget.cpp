/*
 * Holds a lamp state and, when painted, looks up its cached picture for the current pixel ratio.
 */
#include "ui/form/LampWidget.h"

#include "ui/form/LampPixmaps.h"

#include <QPainter>

LampWidget::LampWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LampWidget::SetState(int state) {
    // Keeps state_ a valid index for paintEvent, which does not check it, and saves a repaint when
    // nothing changes.
    if (state < 0 || state >= lamp_pixmaps::kLampStateCount || state == state_)
        return;
    state_ = state;
    update();
}

QSize LampWidget::sizeHint() const {
    // The spinner's size, the larger of the two.
    return lamp_pixmaps::LampLogicalSize(lamp_pixmaps::kFirstSpinnerState);
}

void LampWidget::paintEvent(QPaintEvent*) {
    const QPixmap& picture = lamp_pixmaps::LampBitmaps(devicePixelRatioF())[state_];
    const QSize size = lamp_pixmaps::LampLogicalSize(state_);
    QPainter p(this);
    p.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
}

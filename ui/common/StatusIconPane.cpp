/*
 * Draws a status icon centred in a sunken label and turns left and right presses into the clicked
 * signal. SetIcon stores the id and repaints at once, and paintEvent asks for the pixmap by that
 * id each time.
 */
#include "ui/common/StatusIconPane.h"

#include "ui/form/LampPixmaps.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

StatusIconPane::StatusIconPane(QWidget* parent) : QLabel(parent) {
    setFixedWidth(kWidth);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

void StatusIconPane::SetIcon(int iconId) {
    iconId_ = iconId;
    repaint();
}

void StatusIconPane::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // Drawn for the pixel ratio of the screen the pane is on at this moment.
    const int side = std::max(8, std::min(16, contentsRect().height() - 2));
    // The side is the inner height less 2, held within 8 to 16: a height of 14 gives 12.
    const QPixmap icon = lamp_pixmaps::StatusIconPixmap(iconId_, side, devicePixelRatioF());
    if (icon.isNull())
        return;
    QPainter painter(this);
    const QRect target(QPoint(0, 0), QSize(side, side));
    painter.drawPixmap(target.translated(contentsRect().center() - target.center()), icon);
}

bool StatusIconPane::TakeClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return false;
    emit clicked();
    event->accept();
    return true;
}

void StatusIconPane::mousePressEvent(QMouseEvent* event) {
    if (!TakeClick(event))
        QLabel::mousePressEvent(event);
}

// Qt sends this event in place of the second press, so two quick clicks emit clicked twice.
void StatusIconPane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!TakeClick(event))
        QLabel::mouseDoubleClickEvent(event);
}

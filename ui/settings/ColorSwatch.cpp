/*
 * Paints a clickable button as a plain patch of its current colour, with a black frame and, while
 * it has the keyboard focus, a focus mark inside.
 */
#include "ui/settings/ColorSwatch.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int kWidth = 24;
constexpr int kHeight = 14;
}  // namespace

ColorSwatch::ColorSwatch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(const QColor& color) {
    color_ = color;
    update();
}

QSize ColorSwatch::sizeHint() const {
    return QSize(kWidth, kHeight);
}

void ColorSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past its rectangle, so a 24 by 14 patch is outlined as
    // 23 by 13 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = color_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

/*
 * Draws an icon by running a stored drawing function into a fresh transparent pixmap. Both paint
 * and pixmap go through scaledPixmap, the first with the pixel ratio of the painter's device, the
 * second with 1.0. Nothing is cached here, so the function runs again on each request, and a clone
 * carries its own copy of it.
 */
#include "ui/common/PaintedIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <utility>

PaintedIconEngine::PaintedIconEngine(Painter painter) : painter_(std::move(painter)) {}

void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PaintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                        qreal scale) {
    scale = std::max<qreal>(scale, 1.0);
    // Device pixels are size times scale, at least 1 each way: 24 x 24 at 1.5 gives a 36 x 36
    // pixmap.
    const QSize device(std::max(1, static_cast<int>(std::lround(size.width() * scale))),
                       std::max(1, static_cast<int>(std::lround(size.height() * scale))));
    QPixmap pm(device);
    pm.setDevicePixelRatio(scale);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal side = std::min(size.width(), size.height());
        // Centres the drawing without stretching it: for 32 x 20 the side is 20, the shift 6
        // across and the scale 1.25.
        p.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
        p.scale(side / 16.0, side / 16.0);
        painter_(p);
    }
    if (mode == QIcon::Disabled && qApp) {
        QStyleOption option;
        option.palette = QApplication::palette();
        QPixmap grey = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        grey.setDevicePixelRatio(scale);
        return grey;
    }
    return pm;
}

QIconEngine* PaintedIconEngine::clone() const {
    return new PaintedIconEngine(painter_);
}

QIcon PaintedIconEngine::MakeIcon(Painter painter) {
    return QIcon(new PaintedIconEngine(std::move(painter)));
}

#pragma once

#include <QIconEngine>

#include <functional>

// An icon drawn by code at whatever size and device pixel ratio it is asked for,
// so that it stays sharp on HiDPI screens. The painter draws into a 16 x 16
// logical square; the engine scales it to the requested size.
class PaintedIconEngine : public QIconEngine {
public:
    using Painter = std::function<void(QPainter&)>;

    explicit PaintedIconEngine(Painter painter);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;

    static QIcon MakeIcon(Painter painter);

private:
    Painter painter_;
};

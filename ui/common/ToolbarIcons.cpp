/*
 * Builds the toolbar pictures as icons that each wrap a drawing lambda, so nothing is drawn until
 * a pixmap is asked for. All coordinates lie in a 16 x 16 square with y growing downwards. Shared
 * helpers supply the pens, arrow heads, double arrows and the folder. They leave their own pen and
 * brush on the painter, so the order of calls matters: set the pen again after a helper and before
 * the next line.
 */
#include "ui/common/ToolbarIcons.h"

#include "ui/common/PaintedIconEngine.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace toolbar_icons {
namespace {

// These have static storage, so the lambdas use them without a capture even though they run long
// after the icon was made.
const QColor kInk(40, 40, 48);
const QColor kBlue(30, 90, 190);
const QColor kGreen(20, 130, 60);
const QColor kRed(190, 40, 40);

// Round caps reach half the pen width past each end point: 0.6 for a 1.2 pen.
QPen InkPen(const QColor& c = kInk, qreal w = 1.2) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A filled arrow head at `tip` pointing along (dx, dy), a unit direction.
void ArrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy, const QColor& c) {
    // The base lies len behind the tip, and the direction turned by 90 degrees gives its two
    // corners. A tip at (2, 8) pointing (-1, 0) has its base centre at (5.2, 8) and corners at y
    // 5.8 and 10.2. A direction that is not of unit length would stretch the head.
    const qreal len = 3.2, half = 2.2;
    const QPointF back(tip.x() - dx * len, tip.y() - dy * len);
    const QPointF side(-dy * half, dx * half);
    QPolygonF head{tip, back + side, back - side};
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(head);
}

// A double arrow across the icon; `outward` points the heads away from the middle.
void DoubleArrow(QPainter& p, bool horizontal, bool outward, const QColor& c) {
    p.setPen(InkPen(c, 1.4));
    const qreal a = 2.0, b = 14.0, m = 8.0;
    if (horizontal) {
        if (outward) {
            // The shaft runs from 4 to 12, short of the tips at 2 and 14, so its round ends stay
            // hidden under the heads, which are 3.2 long.
            p.drawLine(QPointF(a + 2, m), QPointF(b - 2, m));
            ArrowHead(p, {a, m}, -1, 0, c);
            ArrowHead(p, {b, m}, 1, 0, c);
        } else {
            p.drawLine(QPointF(a, m), QPointF(m - 2.5, m));
            p.drawLine(QPointF(m + 2.5, m), QPointF(b, m));
            // The tips stop at 7 and 9, leaving room for the bar at 8 that they point to.
            ArrowHead(p, {m - 1, m}, 1, 0, c);
            ArrowHead(p, {m + 1, m}, -1, 0, c);
            // ArrowHead has switched the pen off, so the bar needs a new one.
            p.setPen(InkPen(kInk, 1.0));
            p.drawLine(QPointF(m, m - 4), QPointF(m, m + 4));
        }
    } else {
        if (outward) {
            p.drawLine(QPointF(m, a + 2), QPointF(m, b - 2));
            // With y growing downwards, (0, -1) is the upper head.
            ArrowHead(p, {m, a}, 0, -1, c);
            ArrowHead(p, {m, b}, 0, 1, c);
        } else {
            p.drawLine(QPointF(m, a), QPointF(m, m - 2.5));
            p.drawLine(QPointF(m, m + 2.5), QPointF(m, b));
            ArrowHead(p, {m, m - 1}, 0, 1, c);
            ArrowHead(p, {m, m + 1}, 0, -1, c);
            p.setPen(InkPen(kInk, 1.0));
            p.drawLine(QPointF(m - 4, m), QPointF(m + 4, m));
        }
    }
}

void Folder(QPainter& p) {
    // The gradient runs from top to bottom over y 4 to 14, just past the folder's lower edge at
    // 13.5.
    QLinearGradient g(0, 4, 0, 14);
    g.setColorAt(0, QColor(255, 220, 120));
    g.setColorAt(1, QColor(225, 170, 50));
    p.setPen(InkPen(QColor(140, 95, 20), 0.9));
    p.setBrush(g);
    QPainterPath back;
    back.moveTo(1.5, 4);
    back.lineTo(5.5, 4);
    back.lineTo(6.8, 5.5);
    back.lineTo(12.5, 5.5);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
}

}  // namespace

QIcon LoadFromFile() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        Folder(p);
        // Arrow out of the folder, towards the program.
        p.setPen(InkPen(kGreen, 1.6));
        p.drawLine(QPointF(9, 11), QPointF(13, 4));
        // The direction is 60 degrees above the horizontal, of unit length (0.25 + 0.75) and
        // nearly parallel to the shaft. The head's base falls near (12.7, 4.6), so it covers the
        // shaft's end at (13, 4).
        ArrowHead(p, {14.3, 1.8}, 0.5, -0.866, kGreen);
    });
}

QIcon SaveToFile() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(QColor(20, 40, 90), 0.9));
        p.setBrush(QColor(60, 100, 180));
        QPainterPath disk;
        disk.moveTo(1.5, 1.5);
        disk.lineTo(12.5, 1.5);
        disk.lineTo(14.5, 3.5);
        disk.lineTo(14.5, 14.5);
        disk.lineTo(1.5, 14.5);
        disk.closeSubpath();
        p.drawPath(disk);
        p.setBrush(QColor(235, 235, 240));
        p.drawRect(QRectF(4, 1.5, 7, 4.5));  // shutter
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 9, 6));  // label
        p.setPen(InkPen(QColor(120, 120, 130), 0.8));
        p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
        p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 100, 180));
        // Painted over the shutter in the colour of the disk, so that it looks like an opening; it
        // has to come after the shutter.
        p.drawRect(QRectF(8.5, 2.5, 1.5, 2.5));
    });
}

QIcon About() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(QColor(20, 60, 140), 1.0));
        p.setBrush(QColor(60, 120, 220));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont f = p.font();
        // The font size is in the units of the scaled painter, so the sign grows with the icon: 11
        // becomes 22 pixels in a 32 pixel icon.
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The box is half a unit taller than the circle, which moves the centre of the text from y
        // 8 to 8.25.
        p.drawText(QRectF(1, 1, 14, 14.5), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QIcon Grid() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(kInk, 1.0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        QPen dot(QColor(110, 110, 120), 0.8, Qt::DotLine);
        p.setPen(dot);
        // The lines at 5.8 and 10.2 cut the frame, 1.5 to 14.5, into near thirds of 4.3, 4.4 and
        // 4.3.
        for (qreal x : {5.8, 10.2})
            p.drawLine(QPointF(x, 2), QPointF(x, 14));
        for (qreal y : {5.8, 10.2})
            p.drawLine(QPointF(2, y), QPointF(14, y));
        // The curve is drawn last so that it lies over the grid.
        p.setPen(InkPen(kRed, 1.3));
        p.drawPolyline(QPolygonF{{2.5, 12}, {6, 7}, {9, 9.5}, {13.5, 3.5}});
    });
}

QIcon ZoomInX() {
    // The flags are horizontal, then outward: zooming in points the heads apart, zooming out
    // brings them together. X is blue and Y green.
    return PaintedIconEngine::MakeIcon([](QPainter& p) { DoubleArrow(p, true, true, kBlue); });
}
QIcon ZoomOutX() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) { DoubleArrow(p, true, false, kBlue); });
}
QIcon ZoomInY() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) { DoubleArrow(p, false, true, kGreen); });
}
QIcon ZoomOutY() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) { DoubleArrow(p, false, false, kGreen); });
}

QIcon AutoScaleX() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kInk);
        // The letter keeps to the top 9 units; the arrow heads at y 12 reach up to 9.8 and so stay
        // clear of it.
        p.drawText(QRectF(0, 0, 16, 9), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(InkPen(kBlue, 1.4));
        p.drawLine(QPointF(3.5, 12), QPointF(12.5, 12));
        ArrowHead(p, {1.5, 12}, -1, 0, kBlue);
        ArrowHead(p, {14.5, 12}, 1, 0, kBlue);
    });
}

QIcon KeepWidth() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(kInk, 1.4));
        p.drawLine(QPointF(1.5, 3), QPointF(1.5, 13));
        p.drawLine(QPointF(14.5, 3), QPointF(14.5, 13));
        p.setPen(InkPen(kBlue, 1.4));
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        // The tips end 2 units inside the bars at 1.5 and 14.5, so the arrow does not touch them.
        ArrowHead(p, {3.5, 8}, -1, 0, kBlue);
        ArrowHead(p, {12.5, 8}, 1, 0, kBlue);
    });
}

QIcon Mark() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(QColor(142, 36, 170), 1.4));
        p.drawLine(QPointF(4.5, 2), QPointF(4.5, 14.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(142, 36, 170));
        // The flag starts at x 5, inside the pole's right edge at 5.2, so no gap shows between
        // them.
        p.drawPolygon(QPolygonF{{5, 2}, {13.5, 4.5}, {5, 7}});
    });
}

QIcon Rate() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(kInk, 1.0));
        p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
        QPen dashed = InkPen(kRed, 1.4);
        // Dash lengths count in pen widths: at 1.4 these are dashes of 2.8 and gaps of 2.1 units,
        // and the round caps narrow each gap to 0.7.
        dashed.setDashPattern({2.0, 1.5});
        p.setPen(dashed);
        p.drawPolyline(QPolygonF{{2, 12}, {6, 5}, {10, 9}, {14, 3}});
    });
}

QIcon Report() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        p.setPen(InkPen(kInk, 0.8));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}});
        // The two inner edges of the folded corner; they join the ends of the page's slanted cut.
        p.drawPolyline(QPolygonF{{10.5, 0.5}, {10.5, 3.5}, {13.5, 3.5}});
        p.setPen(InkPen(kRed, 1.0));
        p.drawPolyline(QPolygonF{{4, 8}, {6, 5}, {8, 7}, {12, 4}});
        p.setPen(InkPen(kInk, 0.8));
        for (qreal y : {10.5, 12.5, 14.0})
            p.drawLine(QPointF(4, y), QPointF(12, y));
    });
}

QIcon Program() {
    return PaintedIconEngine::MakeIcon([](QPainter& p) {
        // A column with a thermometer bulb: the unit the program watches.
        QLinearGradient g(3, 0, 9, 0);
        // Light in the middle and darker at both sides, which makes the flat rectangle look round.
        g.setColorAt(0, QColor(150, 160, 175));
        g.setColorAt(0.5, QColor(235, 240, 245));
        g.setColorAt(1, QColor(130, 140, 155));
        p.setPen(InkPen(kInk, 0.8));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(3, 1, 6, 14), 2, 2);
        p.setPen(InkPen(QColor(90, 100, 115), 0.6));
        for (qreal y : {4.0, 7.0, 10.0})
            p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
        p.setPen(InkPen(kInk, 0.8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(11, 2, 3, 10), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // The strip runs down to y 12 and the bulb starts at 11, so the two overlap and read as
        // one shape. Both are centred on x 12.5, like the tube.
        p.drawRect(QRectF(11.9, 6, 1.2, 6));
        p.drawEllipse(QRectF(10.2, 11, 4.6, 4.6));
    });
}

}  // namespace toolbar_icons

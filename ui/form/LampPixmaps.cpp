/*
 * Paints lamp, spinner and status pictures in code. Lamp requests go through a cache that paints
 * the whole set of eight the first time a pixel ratio is asked for; status icons are painted anew
 * on each call with the same disc painter and colours. Pixmaps are allocated in device pixels but
 * tagged with their ratio, so the painting code works in logical coordinates throughout.
 */
#include "ui/form/LampPixmaps.h"

#include <QColor>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <map>
#include <optional>

namespace {

constexpr int kLampSize = 10;
constexpr int kSpinnerSize = 11;

std::optional<QColor> DiscColor(int lampState) {
    switch (lampState) {
        case 0:
            return QColor(240, 192, 0);
        case 1:
            return QColor(24, 168, 40);
        case 2:
            return QColor(224, 24, 24);
        case 3:
            return QColor(160, 160, 160);
        default:
            return std::nullopt;
    }
}

std::optional<QColor> IconColor(int id) {
    switch (id) {
        case 156:
            return DiscColor(0);
        case 157:
        case 160:
            return DiscColor(2);
        case 159:
        case 161:
            return DiscColor(1);
        default:
            return std::nullopt;
    }
}

QPixmap NewPixmap(int logicalSize, qreal dpr) {
    // Rounded up so that no part of the picture is cut off: 10 logical pixels at ratio 1.25 are
    // 12.5, giving 13 device pixels. At least one pixel is allocated.
    const int device = std::max(1, static_cast<int>(std::ceil(logicalSize * dpr)));
    QPixmap pixmap(device, device);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined until filled; transparency lets the background show
    // around the disc.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A disc with a darker rim and a soft highlight towards the top left, so that
// it reads as a lamp even at ten pixels.
void PaintDisc(QPixmap& pixmap, qreal logicalSize, const QColor& color) {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 10 the quotient is about 0.71, so the minimum of 0.8 applies; the rim thickens with
    // size only above 11.2.
    const qreal rim = std::max<qreal>(0.8, logicalSize / 14.0);
    // Inset by half the rim, because the pen straddles the ellipse's outline.
    const QRectF box(rim / 2, rim / 2, logicalSize - rim, logicalSize - rim);
    QRadialGradient fill(box.left() + box.width() * 0.35, box.top() + box.height() * 0.35,
                         box.width() * 0.75);
    fill.setColorAt(0.0, color.lighter(165));
    fill.setColorAt(0.55, color);
    fill.setColorAt(1.0, color.darker(125));
    p.setBrush(fill);
    p.setPen(QPen(color.darker(170), rim));
    p.drawEllipse(box);
}

void PaintSpinner(QPixmap& pixmap, int position) {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pen = 1.0;
    const QRectF box(pen / 2, pen / 2, kSpinnerSize - pen, kSpinnerSize - pen);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, pen));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(box);
    // Angles run counter-clockwise from three o'clock in 1/16 degree; the
    // quarter starts at top right and turns clockwise.
    static constexpr int kStartDegrees[4] = {0, 270, 180, 90};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Position 1 starts at 270 degrees, six o'clock, and sweeps 90 counter-clockwise to three
    // o'clock: the bottom right quarter.
    p.drawPie(box, kStartDegrees[position] * 16, 90 * 16);
}

QPixmap Paint(int state, qreal dpr) {
    if (state >= 0 && state < lamp_pixmaps::kFirstSpinnerState) {
        QPixmap pixmap = NewPixmap(kLampSize, dpr);
        // The dereference relies on DiscColor having a colour for each state below
        // kFirstSpinnerState; raising that constant needs a new colour there too.
        PaintDisc(pixmap, kLampSize, *DiscColor(state));
        return pixmap;
    }
    if (state >= lamp_pixmaps::kFirstSpinnerState && state < lamp_pixmaps::kLampStateCount) {
        QPixmap pixmap = NewPixmap(kSpinnerSize, dpr);
        PaintSpinner(pixmap, state - lamp_pixmaps::kFirstSpinnerState);
        return pixmap;
    }
    return {};
}

}  // namespace

namespace lamp_pixmaps {

QSize LampLogicalSize(int state) {
    if (state >= kFirstSpinnerState && state < kLampStateCount) {
        return {kSpinnerSize, kSpinnerSize};
    }
    return {kLampSize, kLampSize};
}

// The returned reference stays valid as other ratios are added, since map nodes do not move and
// entries are not removed.
const std::array<QPixmap, kLampStateCount>& LampBitmaps(qreal dpr) {
    static std::map<qreal, std::array<QPixmap, kLampStateCount>> cache;
    auto it = cache.find(dpr);
    if (it == cache.end()) {
        std::array<QPixmap, kLampStateCount> set;
        for (int s = 0; s < kLampStateCount; ++s)
            set[s] = Paint(s, dpr);
        it = cache.emplace(dpr, std::move(set)).first;
    }
    return it->second;
}

QPixmap LampPixmap(int state, qreal dpr) {
    if (state < 0 || state >= kLampStateCount)
        return {};
    return LampBitmaps(dpr)[state];
}

QPixmap StatusIconPixmap(int id, int logicalSize, qreal dpr) {
    const std::optional<QColor> color = IconColor(id);
    if (!color || logicalSize <= 0)
        return {};
    QPixmap pixmap = NewPixmap(logicalSize, dpr);
    // A margin of an eighth keeps the disc clear of the pane's sunken edge.
    const int margin = logicalSize / 8;
    // PaintDisc draws from the origin, so the disc gets a pixmap of its own and is then placed
    // inside the margin. Size 16 gives margin 2 and a disc of 12.
    QPixmap disc = NewPixmap(logicalSize - 2 * margin, dpr);
    PaintDisc(disc, logicalSize - 2 * margin, *color);
    QPainter p(&pixmap);
    p.drawPixmap(QPointF(margin, margin), disc);
    return pixmap;
}

}  // namespace lamp_pixmaps

/*
 * Draws the time and one line per graph in a small borderless window near the pointer. Show is the
 * way in: it stores the read-out and colours, measures them, places the window and asks for a
 * repaint. Measure leaves the value widths that paintEvent uses to align the values, one for each
 * row, so it has to run whenever the rows change.
 */
#include "ui/views/GraphReadoutTip.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kMargin = 4;
constexpr int kSwatchGap = 4;
constexpr int kValueGap = 12;
// Where the window sits from the pointer, clear of the cursor's picture.
constexpr QPoint kOffset(16, 20);
// Smaller than kOffset, as the usual arrow cursor extends right and down from its point, not to
// the side the window flips to.
constexpr int kFlippedGap = 4;

}  // namespace

// The window takes neither focus nor mouse input. If it did take the mouse, sliding under the
// pointer would make the viewport lose it and the read-out would flicker.
GraphReadoutTip::GraphReadoutTip(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QCoreApplication::translate("GraphReadoutTip", "Значения под указателем"));
    bold_ = font();
    bold_.setBold(true);
}

void GraphReadoutTip::Show(const GraphReadout& readout, const QPoint& globalAt,
                           std::uint32_t background, std::uint32_t text) {
    readout_ = readout;
    background_ = QColor::fromRgb(background);
    text_ = QColor::fromRgb(text);
    QSize size = Measure();
    // While it is up it only grows, so that it does not twitch as the values'
    // widths change from sample to sample.
    if (isVisible())
        size = size.expandedTo(this->size());
    if (size != this->size())
        resize(size);
    // Placed needs the final size, because that decides whether the window flips. Showing comes
    // last, so that it does not appear first at its old place.
    move(Placed(globalAt, size));
    update();
    if (!isVisible())
        show();
}

int GraphReadoutTip::LineHeight() const {
    return std::max(fontMetrics().height(), QFontMetrics(bold_).height());
}

// Three quarters of the ascent, rounded down: an ascent of 11 gives 33 / 4 = 8 pixels.
int GraphReadoutTip::Swatch() const {
    return fontMetrics().ascent() * 3 / 4;
}

QSize GraphReadoutTip::Measure() {
    const QFontMetrics plain = fontMetrics();
    const QFontMetrics bold(bold_);
    nameWidth_ = 0;
    int valueWidth = 0;
    valueWidths_.clear();
    for (const GraphReadout::Row& row : readout_.rows) {
        // The current graph's row is painted bold, so it must be measured bold or its text would
        // not fit its width.
        const QFontMetrics& metrics = row.current ? bold : plain;
        nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(row.name));
        valueWidths_.push_back(metrics.horizontalAdvance(row.value));
        valueWidth = std::max(valueWidth, valueWidths_.back());
    }
    // With a swatch of 9, names up to 40 and values up to 30 wide, this is 9 + 4 + 40 + 12 + 30 =
    // 95, and 103 with both margins. Three rows and the time make four lines.
    const int rowsWidth = Swatch() + kSwatchGap + nameWidth_ + kValueGap + valueWidth;
    const int width = std::max(rowsWidth, bold.horizontalAdvance(readout_.TimeText()));
    const int lines = 1 + static_cast<int>(readout_.rows.size());
    return {width + 2 * kMargin, lines * LineHeight() + 2 * kMargin};
}

QPoint GraphReadoutTip::Placed(const QPoint& globalAt, const QSize& size) const {
    QPoint at = globalAt + kOffset;
    // Null when the point lies on no screen; the plain offset is used then.
    const QScreen* screen = QGuiApplication::screenAt(globalAt);
    if (screen == nullptr)
        return at;
    const QRect room = screen->availableGeometry();
    // Each direction flips on its own. With the right edge at 1919, a pointer at 1900 and a width
    // of 103, 1916 + 103 is too far, so the window starts at 1900 - 103 - 4 = 1793.
    if (at.x() + size.width() > room.right())
        at.setX(globalAt.x() - size.width() - kFlippedGap);
    if (at.y() + size.height() > room.bottom())
        at.setY(globalAt.y() - size.height() - kFlippedGap);
    // A window that flipped past the left or top edge is pushed back, so its beginning stays
    // readable.
    at.setX(std::max(at.x(), room.left()));
    at.setY(std::max(at.y(), room.top()));
    return at;
}

void GraphReadoutTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(text_);
    // A one-pixel outline reaches one pixel beyond the rectangle's size, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    // Text by its baseline: no layout beyond the shaping of each string.
    const int line = LineHeight();
    // Taken from the real width, which can exceed the measured one while the window only grows.
    const int right = width() - kMargin;
    int baseline = kMargin + fontMetrics().ascent();
    painter.setFont(bold_);
    painter.drawText(kMargin, baseline, readout_.TimeText());

    const int swatch = Swatch();
    const int nameLeft = kMargin + swatch + kSwatchGap;
    for (std::size_t i = 0; i < readout_.rows.size(); ++i) {
        const GraphReadout::Row& graph = readout_.rows[i];
        // Moves down before drawing, as the time holds the first line: with an ascent of 12 and
        // lines of 16, the time sits at 16 and the first graph at 32.
        baseline += line;
        // The graph's colour only in its swatch, framed in the text's colour:
        // cyan or light green text would not read on a light background.
        const QRect box(kMargin, baseline - swatch, swatch, swatch);
        painter.fillRect(box, QColor::fromRgb(graph.colour));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setFont(graph.current ? bold_ : font());
        painter.drawText(nameLeft, baseline, graph.name);
        painter.drawText(right - valueWidths_[i], baseline, graph.value);
    }
}

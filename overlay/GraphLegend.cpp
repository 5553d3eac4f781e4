/*
 * Turns the shown graphs into a legend and paints it as an image of its own or onto a given one.
 * ShownGraphs collects name, unit, axis range and colour for each visible graph; RunLine and
 * OverlayLines word the lines about the run, the reference and the marks. GraphLegendImage
 * measures the text first, makes an image of that size, then draws the titles and entries from top
 * to bottom. Measure and DrawEntry have to agree on fonts, gaps and text, or entries would overrun
 * the box.
 */
#include "overlay/GraphLegend.h"

#include "graph/GraphAxis.h"
#include "graph/GraphScene.h"
#include "graph/ImageText.h"
#include "overlay/OverlayModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 4;
constexpr int kPadding = 4;
constexpr int kSwatchWidth = 16;
constexpr int kSwatchGap = 5;
constexpr int kChipPadding = 2;
// Colours lighter than this (relative luminance) do not read on the backdrop.
constexpr double kLightest = 0.55;
const QColor kBackdrop(255, 255, 255);
const QColor kDarkChip(48, 48, 48);

// The parameter numbers of the shipped table.
constexpr int kTimeParam = 0;
constexpr int kLastTemperature = 5;
// Numbers 8 to 11 are shown in percent and 1 to 5 in degrees; 6 and 7 lie between the two ranges
// and get no unit.
constexpr int kFirstOutput = 8;
constexpr int kLastOutput = 11;

// Green weighs most and blue least: pure yellow gives 0.93 and is above kLightest, pure red gives
// 0.21 and is not.
double Luminance(const QColor& c) {
    return (0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF());
}

// Decimals follow the span, not the value, so both ends of a range look alike: 0 to 12.5 has a
// span of 12.5 and is written 0.0 and 12.5, while a span of 20 or more shows none.
QString Number(double v, double span) {
    const int decimals = span >= 20.0 ? 0 : span >= 2.0 ? 1 : 2;
    return QString::number(v, 'f', decimals);
}

QFont BoldOf(QFont font) {
    font.setBold(true);
    return font;
}

struct Layout {
    QFont plain = ImageText::LabelFont();
    QFont bold = BoldOf(ImageText::LabelFont());
    int line = 0;
    int width = 0;
    int height = 0;
};

// Metrics are taken for `device`, because the width of text depends on its resolution.
Layout Measure(const GraphLegend& legend, QPaintDevice* device) {
    Layout l;
    const QFontMetrics plain(l.plain, device);
    const QFontMetrics bold(l.bold, device);
    // One height for all lines, taken from the taller font, so that a bold current entry does not
    // shift those below it.
    l.line = std::max(plain.height(), bold.height()) + 2 * kChipPadding;
    for (const QString& title : legend.title)
        l.width = std::max(l.width, bold.horizontalAdvance(title));
    for (const GraphLegend::Entry& e : legend.entries) {
        const QFontMetrics& name = e.current ? bold : plain;
        // Room for the chip's padding is counted even for dark colours that get no chip, so the
        // legend's width does not depend on the colours.
        l.width = std::max(l.width, kSwatchWidth + kSwatchGap + name.horizontalAdvance(e.name) +
                                        2 * kChipPadding +
                                        plain.horizontalAdvance(GraphLegend::RangeText(e)));
    }
    const int lines = static_cast<int>(legend.title.size() + legend.entries.size());
    l.width += 2 * kPadding;
    // One title and two entries with a line of 19 pixels give 3 * 19 + 8 = 65.
    l.height = lines * l.line + 2 * kPadding;
    return l;
}

// One graph's line: a stroke of its colour, its name in it, its unit and range.
void DrawEntry(QPainter& painter, const Layout& l, const GraphLegend::Entry& e, QPoint at,
               const QColor& ink) {
    const QColor colour = QColor::fromRgb(e.colour);
    // Four pixels high and centred on the line, hence the 2 taken off its middle.
    const QRect swatch(at.x(), at.y() + l.line / 2 - 2, kSwatchWidth, 4);
    painter.fillRect(swatch, colour);
    const QFont& font = e.current ? l.bold : l.plain;
    painter.setFont(font);
    const bool chip = Luminance(colour) > kLightest;
    const int padding = chip ? 2 * kChipPadding : 0;
    // QRect::right() is the last column inside the rectangle, so 1 is added to step past it.
    const QRect name(swatch.right() + 1 + kSwatchGap, at.y(),
                     QFontMetrics(font, painter.device()).horizontalAdvance(e.name) + padding,
                     l.line);
    if (chip)
        painter.fillRect(name, kDarkChip);
    painter.setPen(colour);
    painter.drawText(name, Qt::AlignCenter, e.name);
    painter.setFont(l.plain);
    painter.setPen(ink);
    // The full legend width is more than is left on the line, but the text is left-aligned and
    // Measure has already made room for it.
    painter.drawText(QRect(name.right() + 1, at.y(), l.width, l.line),
                     Qt::AlignLeft | Qt::AlignVCenter, GraphLegend::RangeText(e));
}

}  // namespace

std::vector<GraphLegend::Entry> GraphLegend::ShownGraphs(const GraphScene& scene,
                                                         const std::function<QString(int)>& name,
                                                         const std::function<int(int)>& param) {
    std::vector<Entry> entries;
    for (int j = 0; j < GraphScene::kGraphCount; ++j) {
        const GraphScene::Graph& g = scene.graphs[static_cast<std::size_t>(j)];
        if (!g.shown)
            continue;
        // The height is kept at 1 or more, so a scene not yet laid out does not give the axis a
        // height of zero. The range shown is the axis's, not the graph's raw min and max.
        const ValueAxis axis = ValueAxis::Of(g.min, g.max, g.bar, std::max(scene.height, 1));
        entries.push_back(
            {name(j), UnitOf(param(j)), axis.lo, axis.hi, g.colour, j == scene.current});
    }
    return entries;
}

QString GraphLegend::UnitOf(int param) {
    if (param == kTimeParam)
        return QCoreApplication::translate("GraphLegend", "с");
    if (param > kTimeParam && param <= kLastTemperature)
        return QStringLiteral("°C");
    if (param >= kFirstOutput && param <= kLastOutput)
        return QStringLiteral("%");
    return {};
}

QString GraphLegend::RunLine(const QString& file, const QDateTime& start) {
    const QString name = QFileInfo(file).fileName();
    if (!start.isValid())
        return name;
    // The same digits in every language and locale.
    const QString when = start.toString(QStringLiteral("dd.MM.yyyy H:mm:ss"));
    return QCoreApplication::translate("GraphLegend", "%1, запуск %2").arg(name, when);
}

// Empty without a reference and marks, so the legend gains no blank lines.
QStringList GraphLegend::OverlayLines(const OverlayModel& overlay) {
    QStringList lines;
    if (overlay.HasReference()) {
        QString line = QCoreApplication::translate("GraphLegend", "Эталон: %1")
                           .arg(QFileInfo(overlay.ReferencePath()).fileName());
        if (overlay.Shift() != 0.0)
            line += QCoreApplication::translate("GraphLegend", ", сдвиг %1 с")
                        .arg(QString::number(overlay.Shift(), 'g', 10));
        lines << line;
    }
    if (!overlay.Marks().empty())
        lines << QCoreApplication::translate("GraphLegend", "Отметки: %1")
                     .arg(static_cast<qulonglong>(overlay.Marks().size()));
    return lines;
}

// Measure and DrawEntry both call this, so the measured text is the drawn one. With unit "%" and a
// range of 0 to 100 it gives ", %: 0 … 100", which follows the name directly.
QString GraphLegend::RangeText(const Entry& e) {
    const double span = std::abs(e.hi - e.lo);
    const QString range = Number(e.lo, span) + QStringLiteral(" … ") + Number(e.hi, span);
    return e.unit.isEmpty() ? QStringLiteral(": ") + range
                            : QStringLiteral(", ") + e.unit + QStringLiteral(": ") + range;
}

QImage GraphLegendImage(const GraphLegend& legend, std::uint32_t text) {
    if (legend.Empty())
        return {};
    // The size is unknown until the text is measured, and measuring needs a device: this one-pixel
    // image serves until the real one replaces it.
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const Layout l = Measure(legend, &image);
    image =
        QImage(l.width + 2 * kMargin, l.height + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
    // The image could not be allocated; the null result makes DrawGraphLegend leave its target
    // alone.
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor ink = QColor::fromRgb(text);
    const QRect box(kMargin, kMargin, l.width, l.height);
    painter.fillRect(box, kBackdrop);
    painter.setPen(ink);
    // drawRect with a thin pen reaches one pixel beyond the given width and height, so both shrink
    // by 1 to keep the frame on the backdrop.
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    const int left = kMargin + kPadding;
    int top = kMargin + kPadding;
    painter.setFont(l.bold);
    for (const QString& title : legend.title) {
        painter.drawText(QRect(left, top, l.width, l.line), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
        top += l.line;
    }
    for (const GraphLegend::Entry& e : legend.entries) {
        DrawEntry(painter, l, e, QPoint(left, top), ink);
        top += l.line;
    }
    return image;
}

void DrawGraphLegend(QImage& image, const GraphLegend& legend, std::uint32_t text) {
    const QImage drawn = GraphLegendImage(legend, text);
    if (drawn.isNull() || image.isNull())
        return;
    QPainter painter(&image);
    // The legend's margin is transparent, so the picture shows through around the box in the top
    // left corner.
    painter.drawImage(0, 0, drawn);
}

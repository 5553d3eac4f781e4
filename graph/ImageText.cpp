/*
 * Measures and writes labels on a picture, using metrics made for that picture, so the background
 * box and the text agree in size.
 */
#include "graph/ImageText.h"

#include <QImage>
#include <QPainter>

ImageText::ImageText(QImage& image, const QFont& font)
    : image_(image), font_(font), metrics_(font, &image) {}

int ImageText::TextWidth(const QString& text) {
    return metrics_.horizontalAdvance(text);
}

int ImageText::TextHeight() {
    return metrics_.height();
}

void ImageText::Write(const std::vector<Label>& labels, std::uint32_t colour,
                      std::uint32_t background) {
    if (labels.empty())
        return;
    QPainter painter(&image_);
    painter.setFont(font_);
    // This form of fromRgb ignores the alpha bits, so text and box are opaque.
    painter.setPen(QColor::fromRgb(colour));
    const QColor box = QColor::fromRgb(background);
    for (const Label& label : labels) {
        const QRect cell(label.x, label.y, TextWidth(label.text), TextHeight());
        painter.fillRect(cell, box);
        // drawText wants the baseline while a label's y is its top edge, hence the ascent.
        painter.drawText(label.x, label.y + metrics_.ascent(), label.text);
    }
}

#pragma once

#include "graph/GraphPainter.h"

#include <QFont>
#include <QFontMetrics>

class QImage;

// The graph's labels written into its picture with the label font.
class ImageText : public GraphText {
public:
    // `image` must outlive this.
    ImageText(QImage& image, const QFont& font);

    // The font of the graph view's labels.
    static QFont LabelFont() { return QFont(QStringLiteral("Arial"), 8); }

    int TextWidth(const QString& text) override;
    int TextHeight() override;
    void Write(const std::vector<Label>& labels, std::uint32_t colour,
               std::uint32_t background) override;

private:
    QImage& image_;
    QFont font_;
    QFontMetrics metrics_;
};

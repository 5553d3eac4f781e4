#include "logplot/LogPicture.h"

#include "graph/GraphPainter.h"
#include "graph/ImageText.h"

QImage PaintGraphPicture(const GraphScene& scene, GraphTraces& traces, GraphOverlay* overlay) {
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                             image.height(), static_cast<int>(image.bytesPerLine() / 4)};
    ImageText text(image, ImageText::LabelFont());
    GraphPainter painter;
    painter.SetOverlay(overlay);
    painter.PaintFull(buffer, scene, traces, text);
    return image;
}

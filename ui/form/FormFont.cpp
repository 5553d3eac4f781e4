#include "ui/form/FormFont.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Room a push button's bevel takes on each side of its text.
int ButtonPadding(const QStyle& style) {
    return 2 * (style.pixelMetric(QStyle::PM_ButtonMargin) / 2 +
                style.pixelMetric(QStyle::PM_DefaultFrameWidth)) +
           2;
}

}  // namespace

bool FormFont::Fits(const QFont& font, const QStyle& style, const Text& t) {
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(t.text);
    switch (t.kind) {
        case Kind::Label:
            return width <= t.room.width() && fm.height() <= t.room.height() + 3;
        case Kind::CheckBox:
            return style.pixelMetric(QStyle::PM_IndicatorWidth) +
                       style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + width <=
                   t.room.width();
        case Kind::Button:
            return width + ButtonPadding(style) <= t.room.width() &&
                   fm.height() + 4 <= t.room.height();
        case Kind::WrappingButton: {
            const int inner = t.room.width() - ButtonPadding(style);
            const QRect needed =
                fm.boundingRect(QRect(0, 0, inner, 1000), Qt::TextWordWrap, t.text);
            return needed.width() <= inner && needed.height() + 4 <= t.room.height();
        }
        case Kind::GroupTitle:
            // The title is inset from the box's corner on both sides.
            return width + 16 <= t.room.width();
        case Kind::ComboItem: {
            QStyleOptionComboBox option;
            option.rect = QRect(QPoint(0, 0), t.room);
            option.fontMetrics = fm;
            option.frame = true;
            const QRect field = style.subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, nullptr);
            return width + 2 <= field.width();
        }
    }
    return true;
}

QFont FormFont::Pick(const QFont& base, const QStyle& style, const std::vector<Text>& texts) {
    const auto fitsAll = [&](const QFont& font) {
        for (const Text& t : texts) {
            if (!Fits(font, style, t))
                return false;
        }
        return true;
    };
    // The desktop's face at a readable size first, then its condensed face
    // (fontconfig finds one where the family has it, Qt narrows the glyphs
    // where it has not), then smaller sizes of the desktop's face.
    std::vector<QFont> candidates;
    for (int size = kLargestPixelSize; size >= kSmallestReadablePixelSize; --size) {
        QFont font = base;
        font.setPixelSize(size);
        candidates.push_back(font);
    }
    for (int size = kLargestPixelSize; size >= kSmallestReadablePixelSize; --size) {
        QFont font = base;
        font.setPixelSize(size);
        font.setStretch(QFont::Condensed);
        candidates.push_back(font);
    }
    for (int size = kSmallestReadablePixelSize - 1; size >= kSmallestPixelSize; --size) {
        QFont font = base;
        font.setPixelSize(size);
        candidates.push_back(font);
    }
    for (const QFont& font : candidates) {
        if (fitsAll(font))
            return font;
    }
    return candidates.back();
}

#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <vector>

class QStyle;

// Picks the form's font: the largest size of the desktop's family (or, when
// that is too wide, of its condensed face) at which every text of the form
// fits the room its template gives it.
class FormFont {
public:
    enum class Kind { Label, CheckBox, Button, WrappingButton, GroupTitle, ComboItem };

    struct Text {
        QString text;
        Kind kind;
        QSize room;  // pixels
    };

    // Pixel sizes tried, largest first; the smallest is used when none fits.
    // The largest is the template's 8 pt at 96 dpi.
    static constexpr int kLargestPixelSize = 11;
    static constexpr int kSmallestReadablePixelSize = 10;
    static constexpr int kSmallestPixelSize = 8;

    static QFont Pick(const QFont& base, const QStyle& style, const std::vector<Text>& texts);
    static bool Fits(const QFont& font, const QStyle& style, const Text& text);
};

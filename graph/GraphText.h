#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The labels of the grid, written by whoever owns the picture's fonts.
class GraphText {
public:
    struct Label {
        int x;  // left edge
        int y;  // top edge
        QString text;
    };

    virtual ~GraphText() = default;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight() = 0;
    // Writes the labels in `colour` on opaque boxes of `background`.
    virtual void Write(const std::vector<Label>& labels, std::uint32_t colour,
                       std::uint32_t background) = 0;
};

#pragma once

#include "graph/GraphReadout.h"

#include <QFont>
#include <QWidget>

#include <vector>

// The small window beside the pointer that shows a GraphReadout: the time,
// then a row per graph with a square of its colour, its name and its value in
// that colour, on the graph's own background, so that the colours read as on
// the graph. Drawn line by line: a hover that moves it to the next sample
// costs far less than a paint of the graph.
class GraphReadoutTip : public QWidget {
public:
    // `parent` owns the window.
    explicit GraphReadoutTip(QWidget* parent);

    // Shows `readout` below and right of `globalAt`, on the screen; `background`
    // and `text` are the graph's background and label colours (0xAARRGGBB).
    void Show(const GraphReadout& readout, const QPoint& globalAt, std::uint32_t background,
              std::uint32_t text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The size the readout takes; remembers the widths of the names' column
    // and of each value.
    QSize Measure();
    QPoint Placed(const QPoint& globalAt, const QSize& size) const;
    int LineHeight() const;
    int Swatch() const;

    GraphReadout readout_;
    QColor background_;
    QColor text_;
    QFont bold_;
    int nameWidth_ = 0;
    std::vector<int> valueWidths_;  // a row's value ends at the right margin
};

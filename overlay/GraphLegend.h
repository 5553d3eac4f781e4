#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct GraphScene;
class OverlayModel;
class QDateTime;
class QPainter;
class QImage;

// What a picture of the graph says about itself: a title (the log, when the
// run began, the reference and marks drawn) and an entry per shown graph
// with its name in its colour, its unit and the value range the picture
// spans. Drawn in a box at the top left, over the graphs.
struct GraphLegend {
    struct Entry {
        QString name;
        QString unit;  // empty for a value without a unit
        double lo = 0.0;
        double hi = 1.0;
        std::uint32_t colour = 0xFF000000u;
        bool current = false;
    };

    QStringList title;
    std::vector<Entry> entries;

    bool Empty() const { return title.isEmpty() && entries.empty(); }

    // The entries of the scene's shown graphs, in graph order: `name` of
    // each graph, the unit of parameter `param` of it (a parameter number as
    // the parameter table counts them, or -1 for none), the visible value
    // range of its scale.
    static std::vector<Entry> ShownGraphs(const GraphScene& scene,
                                          const std::function<QString(int graph)>& name,
                                          const std::function<int(int graph)>& param);

    // The unit of parameter `param` in the interface's language: seconds for
    // the time, °C for the temperatures, % for the outputs; none for others.
    static QString UnitOf(int param);

    // The title's first line: the log's file name and when the run began.
    static QString RunLine(const QString& file, const QDateTime& start);
    // The title's lines of what `overlay` draws: the reference run (its file
    // and shift) and the number of marks; none for nothing drawn.
    static QStringList OverlayLines(const OverlayModel& overlay);

    // The text after an entry's name: ", °C: 0 … 110".
    static QString RangeText(const Entry& entry);
};

// `legend` as a picture of its own, to be laid over the graphs' top left
// corner: the label font on a light backdrop framed in `text`, transparent
// around it; a name too light to read on the backdrop gets a dark backdrop
// of its own. Null for an empty legend.
QImage GraphLegendImage(const GraphLegend& legend, std::uint32_t text);
// Lays `legend` over the top left corner of `image`.
void DrawGraphLegend(QImage& image, const GraphLegend& legend, std::uint32_t text);

#pragma once

#include <QComboBox>

class ColorTable;
class GraphTable;

// The graph selector: "%d:%s" (index, name) for every shown graph, each with
// a 9 x 8 square of its colour; the item data is the graph index. Choosing an
// item emits graphChosen; filling it does not.
class GraphSelector : public QComboBox {
    Q_OBJECT
public:
    explicit GraphSelector(QWidget* parent = nullptr);

    // Refills the list from the shown graphs and selects the item of graph
    // `preferred` when it is shown, else the first item. Returns the selected
    // graph index, -1 when no graph is shown.
    int Fill(const GraphTable& graphs, const ColorTable& colours, int preferred = -1);

    // The graph index of item `item`, -1 when there is none.
    int GraphAt(int item) const;

signals:
    void graphChosen(int graph);
};

#pragma once

#include <QObject>

class GraphSelector;
class Document;
struct GraphViewState;
class GraphView;
class ColorTable;
class GraphTable;
class MainMenu;
class ParamTable;

// The graph view's commands and the graph selector: the seven toolbar
// buttons, the choice of the current graph, and the operations the graphs
// settings page calls through the main frame.
class GraphCommands : public QObject {
    Q_OBJECT
public:
    // Everything is the main frame's and outlives this.
    GraphCommands(Document& doc, GraphView& view, GraphSelector& selector, const GraphTable& graphs,
                  const ColorTable& colours, const ParamTable& params, QObject* parent = nullptr);

    // The toolbar's zoom, grid and automatic scaling buttons, with their check marks.
    void Connect(MainMenu& menu);

    // Refills the selector with the shown graphs; the current graph stays
    // current while it is shown, else the first becomes current (iCurGraph -1
    // when none is shown). The view's vertical bar keeps its
    // state, now for the new current graph.
    void FillGraphSelector();
    // Graph j's vertical state becomes its whole range, on the view's bar too.
    void ResetGraphRange(int j);
    // Every graph's range dGraphMin..dGraphMax from its parameter's Min..Max.
    void CopyGraphRanges();
    // The selector's choice: the old current graph keeps the bar's state, the
    // new one brings its own.
    void ChooseGraph(int graph);

private:
    GraphViewState& state_;  // the document's graph view part
    GraphView& view_;
    GraphSelector& selector_;
    const GraphTable& graphs_;
    const ColorTable& colours_;
    const ParamTable& params_;
};

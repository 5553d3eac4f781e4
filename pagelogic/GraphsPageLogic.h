#pragma once

#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "pagelogic/FieldExchange.h"
#include "parameters/ParamTable.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Document;
class GraphRangeHost;
class SettingsStore;

// The "Графики" page without its window: working copies of the graph table,
// of the parameters' value ranges, of the colours and of the time axis'
// length, the graph and the parameter being edited, and what the page's
// controls show and hand back. Numbers follow the leading-number rule: text
// that is not a number gives 0.
class GraphsPageLogic {
public:
    // What the page's controls hold.
    struct Fields {
        int graph = 0;  // the graph list's selection
        bool show = false;
        QString name;
        int param = -1;  // the parameter list's selection; -1 for none
        QString yMax;
        QString yMin;
        QString maxTime;

        bool operator==(const Fields&) const = default;
    };
    // The field that can be refused.
    enum Field { kName = 0, kMaxTime, kYMax };

    // What "Применить" changes.
    struct Targets {
        GraphTable& graphs;
        ParamTable& params;
        ColorTable& colors;
        Document& doc;  // iMaxTime, the graphs' ranges, the redraw
        GraphRangeHost& host;
    };

    GraphsPageLogic(const GraphTable& graphs, const ParamTable& params, const ColorTable& colors,
                    int maxTime);

    // The controls as the page opens: graph 0 and its parameter.
    Fields Initial() const;
    // The graph list's items: "index: name" of the twelve working graphs.
    QStringList GraphItems() const;

    // Another parameter was chosen: the range shown is kept for the parameter
    // it belongs to, and `fields` shows the range of `param`.
    void ChooseParam(int param, Fields& fields);
    // Another graph was chosen: the controls are kept for the current graph
    // and `fields` shows graph `graph`. On a refusal nothing changes.
    std::optional<field_exchange::Refusal> ChooseGraph(int graph, Fields& fields);
    static std::optional<field_exchange::Refusal> Check(const Fields& fields);

    std::uint32_t Color(int entry) const { return colors_[entry]; }
    void SetColor(int entry, std::uint32_t stored) { colors_[entry] = stored; }

    // "Применить": the controls are kept, then graphs whose parameter or
    // whose parameter's range changed get the new range and show all of it;
    // the graph table, the colours and the time axis' length take the working
    // values, each parameter only its Min and Max (its name and log choice
    // are left to their own page); the selector is refilled and the graphs
    // redrawn.
    std::optional<field_exchange::Refusal> Apply(Fields& fields, const Targets& targets);
    // "Запомнить": "Применить", then "Graphs", "Params", Color00 ... Color16
    // and "iMaxTime" are stored.
    std::optional<field_exchange::Refusal> Remember(Fields& fields, const Targets& targets,
                                                    SettingsStore& store);

    int CurrentGraph() const { return currentGraph_; }
    int CurrentParam() const { return currentParam_; }
    int MaxTime() const { return maxTime_; }
    const GraphTable& Graphs() const { return graphs_; }
    const ParamTable& Params() const { return params_; }
    const ColorTable& Colors() const { return colors_; }

    static QString NameLabel();
    // A range as the page shows it.
    static QString RangeText(double value);

private:
    static bool ValidParam(int param) { return param >= 0 && param < ParamTable::kCount; }
    static bool ValidGraph(int graph) { return graph >= 0 && graph < GraphTable::kGraphCount; }
    int ParamOf(int graph) const;
    void ShowGraph(int graph, Fields& fields) const;
    void ShowRange(int param, Fields& fields) const;
    // A number as typed; a text left as it was shown keeps the exact value.
    static double Typed(const QString& text, double shownValue);
    void GraphStep(int graph, Fields& fields);

    GraphTable graphs_;
    ParamTable params_;
    ColorTable colors_;
    int maxTime_;
    int currentGraph_ = 0;
    int currentParam_ = -1;
};

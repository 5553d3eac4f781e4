/*
 * Edits graphs, parameter ranges and the time axis in working copies and hands them to the live
 * document on Apply. The controls describe one graph and one parameter at a time, tracked by
 * currentGraph_ and currentParam_; GraphStep and ChooseParam save the controls under those before
 * showing the next selection. Check has to pass before GraphStep, which relies on the name being
 * storable. Apply compares the copies with the live tables, updates the view and asks for a
 * redraw, and Remember then saves the result.
 */
#include "pagelogic/GraphsPageLogic.h"

#include "graph/GraphRangeHost.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"

#include <QCoreApplication>

GraphsPageLogic::GraphsPageLogic(const GraphTable& graphs, const ParamTable& params,
                                 const ColorTable& colors, int maxTime)
    : graphs_(graphs), params_(params), colors_(colors), maxTime_(maxTime) {
    // Matches Initial, which shows graph 0 first; the limits typed there are saved under this
    // parameter.
    currentParam_ = ParamOf(0);
}

QString GraphsPageLogic::NameLabel() {
    return QCoreApplication::translate("GraphsPageLogic", "Название графика");
}

QString GraphsPageLogic::RangeText(double value) {
    return QString::asprintf("%7.2f", value);
}

int GraphsPageLogic::ParamOf(int graph) const {
    if (!ValidGraph(graph))
        return -1;
    const int param = graphs_[graph].Param;
    // A stored number outside the parameter table is treated as no selection, so callers can test
    // for -1 alone.
    return ValidParam(param) ? param : -1;
}

GraphsPageLogic::Fields GraphsPageLogic::Initial() const {
    Fields fields;
    fields.maxTime = QString::number(maxTime_);
    ShowGraph(0, fields);
    // ShowGraph has just set fields.param, so the order of these two calls matters.
    ShowRange(fields.param, fields);
    return fields;
}

QStringList GraphsPageLogic::GraphItems() const {
    QStringList items;
    for (int graph = 0; graph < GraphTable::kGraphCount; ++graph)
        items << QStringLiteral("%1: %2").arg(graph).arg(graphs_.ShownName(graph));
    return items;
}

// Indexes the table without a check, so `graph` must be valid; GraphStep replaces an invalid one
// first.
void GraphsPageLogic::ShowGraph(int graph, Fields& fields) const {
    fields.graph = graph;
    fields.show = graphs_[graph].Show != 0;
    fields.name = graphs_[graph].Name;
    fields.param = ParamOf(graph);
}

void GraphsPageLogic::ShowRange(int param, Fields& fields) const {
    fields.yMax = ValidParam(param) ? RangeText(params_[param].Max) : QString();
    fields.yMin = ValidParam(param) ? RangeText(params_[param].Min) : QString();
}

double GraphsPageLogic::Typed(const QString& text, double shownValue) {
    // The shown text has two decimals, so reading it back would lose precision. A stored 1.23456
    // shown as "   1.23" and left alone stays 1.23456, and Apply sees no change in the range.
    if (text == RangeText(shownValue))
        return shownValue;
    return field_exchange::LeadingNumber(text.left(field_exchange::kRecordTextChars));
}

void GraphsPageLogic::ChooseParam(int param, Fields& fields) {
    // The typed limits belong to the previous parameter, so they are stored before ShowRange
    // overwrites the texts. Choosing the same parameter again stores them and shows them
    // reformatted.
    if (ValidParam(currentParam_)) {
        ParamStr& current = params_[currentParam_];
        current.Max = Typed(fields.yMax, current.Max);
        current.Min = Typed(fields.yMin, current.Min);
    }
    fields.param = param;
    ShowRange(param, fields);
    currentParam_ = ValidParam(param) ? param : -1;
}

std::optional<field_exchange::Refusal> GraphsPageLogic::Check(const Fields& fields) {
    if (auto name = field_exchange::RecordText(fields.name, NameLabel()); !name.Ok())
        return field_exchange::Refusal{kName, name.message};
    // A time axis of no samples and a value range that is empty or upside
    // down leave the view nothing to draw.
    if (field_exchange::LeadingInteger(fields.maxTime) < 1)
        return field_exchange::Refusal{
            kMaxTime, QCoreApplication::translate(
                          "GraphsPageLogic",
                          "Поле «Xmax»: длина оси времени должна быть не меньше 1 отсчёта.")};
    if (ValidParam(fields.param)) {
        const double top = field_exchange::LeadingNumber(fields.yMax);
        const double bottom = field_exchange::LeadingNumber(fields.yMin);
        // Equal limits are refused too. With no parameter selected the limits are not looked at.
        if (!(top > bottom))
            return field_exchange::Refusal{
                kYMax,
                QCoreApplication::translate(
                    "GraphsPageLogic", "Поле «Ymax»: значение должно быть больше, чем Ymin (%1).")
                    .arg(fields.yMin.trimmed())};
    }
    return std::nullopt;
}

std::optional<field_exchange::Refusal> GraphsPageLogic::ChooseGraph(int graph, Fields& fields) {
    if (auto refusal = Check(fields))
        return refusal;
    GraphStep(graph, fields);
    return std::nullopt;
}

// Requires fields that passed Check, because the name's value is dereferenced without a test.
void GraphsPageLogic::GraphStep(int graph, Fields& fields) {
    // Saves the typed limits and makes the shown parameter current before the graph's own fields
    // are saved.
    ChooseParam(fields.param, fields);
    if (ValidGraph(currentGraph_)) {
        GrafStr& current = graphs_[currentGraph_];
        if (ValidParam(fields.param))
            current.Param = static_cast<std::uint8_t>(fields.param);
        current.Name = *field_exchange::RecordText(fields.name, NameLabel()).value;
        current.Show = fields.show ? 1 : 0;
    }
    // An invalid choice keeps the present graph, whose edits have been saved by now.
    if (!ValidGraph(graph))
        graph = currentGraph_;
    ShowGraph(graph, fields);
    // ShowGraph changed fields.param but not the limits. They are still the texts shown for the
    // previous parameter, so Typed returns its stored values unchanged, and the new parameter's
    // range is then shown.
    ChooseParam(fields.param, fields);
    currentGraph_ = graph;
}

std::optional<field_exchange::Refusal> GraphsPageLogic::Apply(Fields& fields,
                                                              const Targets& targets) {
    // Nothing in the working copies or the targets has changed yet when this refuses.
    if (auto refusal = Check(fields))
        return refusal;
    GraphStep(fields.graph, fields);
    // Has to run before the live tables are overwritten below, as it finds the changes by
    // comparing with them. A graph is reset when it got another parameter or its parameter's
    // limits changed, so two graphs sharing an edited parameter are both reset; the others keep
    // their current view range.
    for (int j = 0; j < GraphTable::kGraphCount; ++j) {
        const int p = graphs_[j].Param;
        if (!ValidParam(p))
            continue;
        const ParamStr& before = targets.params[p];
        const ParamStr& after = params_[p];
        if (p != targets.graphs[j].Param || before.Max != after.Max || before.Min != after.Min) {
            targets.doc.GraphView().dGraphMin[static_cast<std::size_t>(j)] = after.Min;
            targets.doc.GraphView().dGraphMax[static_cast<std::size_t>(j)] = after.Max;
            targets.host.ResetGraphRange(j);
        }
    }
    targets.graphs = graphs_;
    // Only the ranges: the log choices made on their own page stand.
    for (int p = 0; p < ParamTable::kCount; ++p) {
        targets.params[p].Max = params_[p].Max;
        targets.params[p].Min = params_[p].Min;
    }
    // Check has made sure that this is at least 1.
    maxTime_ = field_exchange::LeadingInteger(fields.maxTime);
    targets.doc.GraphView().iMaxTime = maxTime_;
    targets.colors = colors_;
    targets.host.FillGraphSelector();
    // The flag is set before the graph is invalidated, so that it is in place for the redraw.
    targets.doc.GraphView().bRedrawAll = 1;
    targets.doc.InvalidateGraph(true);
    return std::nullopt;
}

std::optional<field_exchange::Refusal> GraphsPageLogic::Remember(Fields& fields,
                                                                 const Targets& targets,
                                                                 SettingsStore& store) {
    if (auto refusal = Apply(fields, targets))
        return refusal;
    // The live tables are saved, not the working copies: Apply took just the limits from params_,
    // so the log choices to keep are those in targets.params.
    SaveColors(store, targets.colors);
    SaveGraphs(store, targets.graphs);
    SaveParams(store, targets.params);
    SaveMaxTime(store, maxTime_);
    return std::nullopt;
}

/*
 * Carries the toolbar's and the selector's actions over to the graph view and its stored state.
 * The view has one vertical bar for all graphs, so GraphVScroll keeps a position per graph and
 * ChooseGraph swaps them through the bar. FillGraphSelector and ChooseGraph set iCurGraph, which
 * tells whose position the bar now stands for.
 */
#include "app/GraphCommands.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "graph/ColorTable.h"
#include "graph/GraphScroll.h"
#include "graph/GraphTable.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "parameters/ParamTable.h"
#include "ui/views/GraphSelector.h"
#include "ui/views/GraphView.h"

#include <QAction>

GraphCommands::GraphCommands(Document& doc, GraphView& view, GraphSelector& selector,
                             const GraphTable& graphs, const ColorTable& colours,
                             const ParamTable& params, QObject* parent)
    : QObject(parent),
      state_(doc.GraphView()),
      view_(view),
      selector_(selector),
      graphs_(graphs),
      colours_(colours),
      params_(params) {
    connect(&selector_, &GraphSelector::graphChosen, this, &GraphCommands::ChooseGraph);
}

void GraphCommands::Connect(MainMenu& menu) {
    auto on = [&](int id, void (GraphView::*zoom)()) {
        // zoom is captured by value because the slot runs long after this lambda's parameters are
        // gone.
        connect(menu.Action(id), &QAction::triggered, this, [this, zoom] { (view_.*zoom)(); });
    };
    on(cmd::kZoomInX, &GraphView::ZoomInX);
    on(cmd::kZoomOutX, &GraphView::ZoomOutX);
    on(cmd::kZoomInY, &GraphView::ZoomInY);
    on(cmd::kZoomOutY, &GraphView::ZoomOutY);

    auto flag = [&](int id, int GraphViewState::*member, bool redraw) {
        QAction* action = menu.Action(id);
        // Set before the connection, so that taking over the stored state neither writes it back
        // nor redraws.
        action->setChecked(state_.*member != 0);
        connect(action, &QAction::toggled, this, [this, member, redraw](bool checked) {
            state_.*member = checked ? 1 : 0;
            if (redraw)
                view_.Invalidate(true);
        });
    };
    flag(cmd::kGrid, &GraphViewState::bShowGrid, true);
    flag(cmd::kAutoScaleX, &GraphViewState::bAutoScaleX, true);
    flag(cmd::kKeepWidth, &GraphViewState::bKeepWidth, false);
}

void GraphCommands::FillGraphSelector() {
    state_.iCurGraph = selector_.Fill(graphs_, colours_, state_.iCurGraph);
    // With no current graph there is nothing to scroll, so the bar is switched off.
    view_.SetValueScrollEnabled(state_.HasCurrentGraph());
}

void GraphCommands::ResetGraphRange(int j) {
    const ScrollState whole = graph_scroll::WholeRange(view_.ValueScroll());
    view_.SetValueScroll(whole);
    // The slot takes what the view reports back, not the computed range, so it agrees with the
    // bar.
    if (GraphViewState::IsGraph(j))
        state_.GraphVScroll[static_cast<std::size_t>(j)] = view_.ValueScroll();
    view_.Invalidate(true);
}

void GraphCommands::CopyGraphRanges() {
    for (int j = 0; j < GraphViewState::kGraphCount; ++j) {
        const int p = graphs_[j].Param;
        if (p < 0 || p >= ParamTable::kCount)
            continue;  // a graph of no parameter draws nothing; its range stays
        state_.dGraphMin[static_cast<std::size_t>(j)] = params_[p].Min;
        state_.dGraphMax[static_cast<std::size_t>(j)] = params_[p].Max;
    }
}

void GraphCommands::ChooseGraph(int graph) {
    if (!GraphViewState::IsGraph(graph))
        return;
    // This must come before iCurGraph changes, or the old position would land in the new graph's
    // slot. Going from graph 0 to 1 stores the bar in slot 0, then loads slot 1.
    if (state_.HasCurrentGraph())
        state_.GraphVScroll[static_cast<std::size_t>(state_.iCurGraph)] = view_.ValueScroll();
    state_.iCurGraph = graph;
    view_.SetValueScroll(state_.GraphVScroll[static_cast<std::size_t>(graph)]);
    view_.SetValueScrollEnabled(true);
    view_.Invalidate(true);
}

/*
 * Turns a recorded run into a set of graphs with value ranges and a time axis counted in samples.
 * Of() makes the choice once. ApplyTo() and Scene() then copy that same result into a document or
 * a scene, so a setting changed in one of them needs the same change in the other. The table, min
 * and max share one graph index throughout.
 */
#include "logplot/LogGraphs.h"

#include "files/LogRun.h"
#include "graph/ColorTable.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kTimeParam = 0;

// A range the value axis can use: a flat or empty one is widened.
void UsableRange(double& lo, double& hi) {
    // Written as a negation so that a NaN bound, for which lo <= hi is false, also ends up as 0 ..
    // 1.
    if (!(lo <= hi)) {
        lo = 0.0;
        hi = 1.0;
    } else if (lo == hi) {
        // A column that holds 5 throughout gets 4 .. 6, so the range never has zero height.
        lo -= 1.0;
        hi += 1.0;
    }
}

// Counts are 64-bit while the axis and scroll bars take int, so a longer run saturates at INT_MAX
// instead of wrapping.
int ToInt(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, INT_MAX));
}

}  // namespace

LogGraphs LogGraphs::Of(const LogRun& run, const GraphTable& programGraphs,
                        const ParamTable& params) {
    LogGraphs g;
    g.samples = run.Samples();
    g.period = run.PeriodSeconds();
    const std::vector<LogColumn>& columns = run.Columns();
    std::vector<bool> placed(columns.size(), false);
    std::array<bool, kGraphCount> taken{};

    // Both passes below go through here, which keeps `taken` and `placed` in step: no column is
    // plotted twice and no graph is overwritten.
    auto place = [&](int graph, int column, const QString& name) {
        const LogColumn& c = columns[static_cast<std::size_t>(column)];
        GrafStr& s = g.graphs[graph];
        s = GrafStr{};
        s.Show = 1;
        s.Param = static_cast<std::uint8_t>(column);
        s.Name = name;
        double lo = c.min;
        double hi = c.max;
        // The index is checked before the table is read, since an unknown name has param -1. A
        // parameter whose Min is not below its Max falls back to the values of the run.
        if (c.param >= 0 && c.param < ParamTable::kCount &&
            params[c.param].Min < params[c.param].Max) {
            lo = params[c.param].Min;
            hi = params[c.param].Max;
        }
        UsableRange(lo, hi);
        g.min[static_cast<std::size_t>(graph)] = lo;
        g.max[static_cast<std::size_t>(graph)] = hi;
        taken[static_cast<std::size_t>(graph)] = true;
        placed[static_cast<std::size_t>(column)] = true;
    };

    // First pass: graphs the program shows keep their index. If two of them plot the same
    // parameter, the first gets the column and the second stays free for the next pass.
    for (int j = 0; j < kGraphCount; ++j) {
        const GrafStr& live = programGraphs[j];
        if (live.Show == 0)
            continue;
        const int column = run.ColumnOfParam(live.Param);
        if (column >= 0 && !placed[static_cast<std::size_t>(column)])
            place(j, column, live.Name);
    }
    // Second pass: `next` only moves forward over the free graphs. With 0 and 2 taken, the
    // remaining columns go to 1, 3, 4 and so on; once the graphs run out, further columns are not
    // shown.
    int next = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (placed[c] || columns[c].param == kTimeParam)
            continue;
        while (next < kGraphCount && taken[static_cast<std::size_t>(next)])
            ++next;
        if (next == kGraphCount)
            break;
        place(next, static_cast<int>(c), columns[c].name);
    }
    // Blanks whatever the table held in graphs no column took. With no graph taken, `current`
    // stays -1.
    for (int j = 0; j < kGraphCount; ++j) {
        if (!taken[static_cast<std::size_t>(j)])
            g.graphs[j] = GrafStr{};
        else if (g.current < 0)
            g.current = j;
    }
    // The graphs as shipped start on a temperature, as the live view does.
    if (programGraphs == GraphTable::Defaults() && FirstStartGraph(g.graphs) >= 0)
        g.current = FirstStartGraph(g.graphs);
    return g;
}

ScrollState LogGraphs::TimeBar() const {
    return TimeBar(0, samples);
}

ScrollState LogGraphs::TimeBar(std::int64_t first, std::int64_t end) const {
    // `first` is clamped before `end`, which then cannot fall below it. For 100 samples, 90 .. 150
    // gives position 90 and length 10, while 80 .. 50 gives position 80 and length 0.
    first = std::clamp<std::int64_t>(first, 0, samples);
    end = std::clamp<std::int64_t>(end, first, samples);
    return {0, ToInt(samples), ToInt(end - first), ToInt(first)};
}

void LogGraphs::ApplyTo(Document& doc, const ScrollState& timeBar) const {
    GraphViewState& view = doc.GraphView();
    view.iMinTime = 0;
    view.iMaxTime = ToInt(samples);
    doc.Monitoring().TimerPeriod = period;
    view.dGraphMin = min;
    view.dGraphMax = max;
    view.GraphVScroll.fill(kValueBar);
    view.TimeHScroll = timeBar;
    view.iCurGraph = current;
    view.bAutoScaleX = 0;
    view.bKeepWidth = 0;
    view.bRedrawAll = 1;
}

GraphScene LogGraphs::Scene(const ColorTable& colours, const ScrollState& timeBar, int width,
                            int height, bool showGrid) const {
    GraphScene s = GraphScene::OfTables(graphs, colours, width, height);
    s.minTime = 0;
    s.maxTime = ToInt(samples);
    s.timerPeriod = period;
    s.time = timeBar;
    s.current = current;
    s.showGrid = showGrid;
    for (int i = 0; i < kGraphCount; ++i) {
        GraphScene::Graph& graph = s.graphs[static_cast<std::size_t>(i)];
        graph.bar = kValueBar;
        graph.min = min[static_cast<std::size_t>(i)];
        graph.max = max[static_cast<std::size_t>(i)];
    }
    return s;
}

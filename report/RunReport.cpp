/*
 * Gathers the parts of a report for a single run. Sources carries borrowed pointers to the run and
 * the tables, and Build() hands them to the modules that work out the cuts, statistics, heat-up,
 * breaks and picture. The shown temperatures are found before the cuts, since the names and the
 * cuts' values both come from that list and must agree in order. The picture is made last and
 * takes the reference over.
 */
#include "report/RunReport.h"

#include "files/LogRun.h"
#include "graph/RateTraces.h"
#include "logplot/LogGraphs.h"
#include "overlay/LogRateInput.h"
#include "parameters/ParamTable.h"
#include "report/HeatUp.h"

#include <algorithm>

namespace {

// A parameter number, not a column; ColumnOfParam() finds the column that holds it.
constexpr int kColumnTemperature = 3;

// The columns of the temperatures the graphs show, in the graphs' order.
std::vector<int> ShownTemperatures(const LogRun& run, const GraphTable& graphs,
                                   const ParamTable& params) {
    const LogGraphs shown = LogGraphs::Of(run, graphs, params);
    LogRateInput input(run);
    std::vector<int> columns;
    for (int g = 0; g < LogGraphs::kGraphCount; ++g) {
        const GrafStr& graph = shown.graphs[g];
        // Param is used from here on as a column of the run. HasRate() picks out the temperatures,
        // and a column drawn by two graphs is listed once, at the first of them.
        const int column = graph.Param;
        if (graph.Show != 0 && input.HasRate(column) &&
            std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    return columns;
}

// A column tied to a parameter of the table gets the name shown for it; otherwise the column's own
// name is used.
QString ColumnName(const LogRun& run, int column, const ParamTable& params) {
    const LogColumn& c = run.Columns()[static_cast<std::size_t>(column)];
    return c.param >= 0 && c.param < ParamTable::kCount ? params.ShownName(c.param) : c.name;
}

void AddHeatUp(RunReport& report, const LogRun& run, const ParamTable& params) {
    const int column = run.ColumnOfParam(kColumnTemperature);
    // The name stays empty, which is how ReportHtml knows that the column was not logged.
    if (column < 0)
        return;
    report.heatUpColumn = ColumnName(run, column, params);
    LogRateInput input(run);
    RateTraces rates(input);
    report.heatUpSeconds = heat_up::Seconds(run, column, rates);
}

}  // namespace

RunReport::Sources RunReport::Sources::Of(const QString& path, const DataLogContents& contents,
                                          int run, LogTraces& traces, const ParamTable& params,
                                          const GraphTable& graphs, const ColorTable& colours) {
    Sources sources;
    sources.path = path;
    // Points into contents, which must stay alive and unchanged until Build() returns. The index
    // is not checked here, so it must be that of an existing run.
    sources.run = &contents.runs[static_cast<std::size_t>(run)];
    sources.runIndex = run;
    sources.runCount = static_cast<int>(contents.runs.size());
    sources.traces = &traces;
    sources.params = &params;
    sources.graphs = &graphs;
    sources.colours = &colours;
    return sources;
}

RunReport RunReport::Build(Sources sources) {
    const LogRun& run = *sources.run;
    RunReport report;
    report.path = sources.path;
    report.runIndex = sources.runIndex;
    report.runCount = sources.runCount;
    report.start = run.StartTime();
    report.stop = run.StopTime();
    report.samples = run.Samples();
    report.durationSeconds = run.Samples() > 0 ? run.Time(run.Samples() - 1) : 0.0;
    // Read before Paint() is given the reference, as contents is null once it has been moved from.
    report.referencePath = sources.reference.contents ? sources.reference.path : QString();

    const std::vector<int> temperatures = ShownTemperatures(run, *sources.graphs, *sources.params);
    for (int column : temperatures)
        report.temperatureNames << ColumnName(run, column, *sources.params);
    report.comments = comment_entries::DuringRun(sources.comments, run);
    // Made from every entry, not just those during the run; run_cuts::Of() drops the marks that
    // fall outside it.
    const std::vector<CommentMark> marks = comment_entries::MarksOf(sources.comments);
    report.cuts = run_cuts::Of(marks, run, temperatures);
    report.stats = column_stats::Of(run, *sources.params);
    AddHeatUp(report, run, *sources.params);
    report.breaks = run_breaks::Of(run);
    report.picture = ReportPicture::Paint(run, *sources.traces, *sources.graphs, *sources.params,
                                          *sources.colours, marks, std::move(sources.reference));
    return report;
}

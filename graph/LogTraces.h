#pragma once

#include "files/LogRun.h"
#include "graph/ColumnCache.h"
#include "graph/GraphPainter.h"
#include "graph/SeriesSummary.h"

#include <cstdint>
#include <vector>

// The plotted values of one column of a recorded run: a value the run does
// not have (a column not logged there) is plotted as 0, as the live graphs do.
struct LogColumnValues {
    const LogRun* run;
    int column;

    double operator()(std::int64_t t) const {
        const double v = run->Value(column, t);
        return v == v ? v : 0.0;
    }
};

// The graphs' values from a recorded run, drawn like the live history: by
// pixel columns over the summaries of its columns. A graph's parameter number
// is read as the run's column index (see LogGraphs). The summaries are built
// at construction, which may run on a loading thread.
class LogTraces : public GraphTraces {
public:
    // `run` must outlive this and stay as it is.
    explicit LogTraces(const LogRun& run);

    const LogRun& Run() const { return run_; }

    std::int64_t Count() override { return run_.Samples(); }
    ColumnStrip Draw(int column, const PixelBuffer& buffer, const TraceWindow& window,
                     std::uint32_t colour, bool everySegment) override;
    // The sample's own "Время" (where a stretch does not log it, the run's
    // first "Время" plus its time since), as h:mm:ss when the run is longer
    // than an hour.
    std::optional<QString> TimeLabel(std::int64_t sample) override;
    bool SpacedTimeLabels() override { return true; }
    std::int64_t Seconds(std::int64_t sample) override;
    QString ValueText(int column, std::int64_t sample) override;
    std::optional<double> Value(int column, std::int64_t sample) override;

    std::size_t MemoryBytes() const;

private:
    double OwnSeconds(std::int64_t sample) const;

    const LogRun& run_;
    std::vector<SeriesSummary> summaries_;
    ColumnCache cache_;
};

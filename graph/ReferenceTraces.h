#pragma once

#include "graph/GraphPainter.h"

#include <cstdint>
#include <optional>
#include <vector>

class LogTraces;

// A recorded run laid behind the graphs of another: its first sample at the
// other's first, moved by a shift in seconds. A graph's parameter is turned
// into the run's column by a table the caller builds (by parameter for the
// live graphs, by column name for a recorded one). With the same period on
// both sides the run's samples fall exactly on the other's; with another
// period each sample lies within one of its own samples of its time.
class ReferenceTraces : public GraphTraces {
public:
    // `run` must outlive this. `columns[p]` is the run's column for graph
    // parameter p, -1 for none. `period`: seconds a sample of the other side.
    ReferenceTraces(LogTraces& run, std::vector<int> columns, int period);

    void SetShift(double seconds) { shift_ = seconds; }
    double Shift() const { return shift_; }
    void SetPeriod(int seconds) { period_ = seconds > 0 ? seconds : 1; }

    // The run's sample drawn at the other side's sample `sample`, if any.
    std::optional<std::int64_t> SampleAt(std::int64_t sample) const;
    // The run's value for graph parameter `param` at the other side's sample.
    std::optional<double> ValueAt(int param, std::int64_t sample) const;
    int ColumnOf(int param) const;

    std::int64_t Count() override;
    ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                     std::uint32_t colour, bool everySegment) override;
    QString ValueText(int param, std::int64_t sample) override;

private:
    // The run's samples per sample of the other side, and where its sample 0 lies.
    double Ratio() const;
    double Offset() const;

    LogTraces& run_;
    std::vector<int> columns_;
    int period_;
    double shift_ = 0.0;
};

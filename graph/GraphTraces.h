#pragma once

#include "graph/PixelRaster.h"
#include "graph/TraceDraw.h"

#include <QString>

#include <cstdint>
#include <optional>

// The values the graphs plot.
class GraphTraces {
public:
    virtual ~GraphTraces() = default;
    // The number of samples.
    virtual std::int64_t Count() = 0;
    // Draws parameter `param` over `window`. With `everySegment` the plain
    // way, segment after segment; otherwise by pixel columns, with the same
    // pixels. A parameter outside 0..15 draws nothing.
    virtual ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                             std::uint32_t colour, bool everySegment) = 0;
    // The label of the time grid line at sample `sample`: none keeps the
    // grid's own, the sample number times the period.
    virtual std::optional<QString> TimeLabel(std::int64_t /*sample*/) { return std::nullopt; }
    // Whether the time grid measures its labels by TimeLabel of the last
    // sample (a recorded run's own seconds); otherwise by the grid's own
    // numbers. Either way the step widens until the labels keep apart.
    virtual bool SpacedTimeLabels() { return false; }
    // For the hover read-out: sample `sample`'s time in seconds from the
    // start, and the value of `param` (as Draw takes it) there as text.
    virtual std::int64_t Seconds(std::int64_t sample) { return sample; }
    virtual QString ValueText(int /*param*/, std::int64_t /*sample*/) {
        return QStringLiteral("--");
    }
    // The value of `param` at `sample` as a number, where it has one.
    virtual std::optional<double> Value(int /*param*/, std::int64_t /*sample*/) {
        return std::nullopt;
    }
};

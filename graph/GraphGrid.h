#pragma once

#include "graph/GraphAxis.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The graph view's grid: where its lines go and what their labels say.
namespace graph_grid {

// The step of the time grid for a visible span of `s` samples: 50000 when
// s / 50000 > 2, else the first of 20000, 10000, 5000, ..., 2, 1 with
// s / step > 2. None for a span under 3 samples: no time grid then.
std::optional<std::int64_t> TimeStep(std::int64_t s);

// The step of the value grid for a visible value span `d`: 1000 when
// trunc(d / 1000) > 2, else the first of 500, 200, 100, ..., 1, 0.5, 0.2,
// 0.1, 0.05, ... with trunc(d / step) >= 3. None for a span that is not
// positive (or too small for a readable label): no value grid then.
std::optional<double> ValueStep(double d);

struct TimeLine {
    int x;
    QString label;  // the sample's time in seconds
    std::int64_t sample = 0;
};

// The vertical lines of the visible time span: at every multiple c of the
// step from `axis.start` on while c < start + visibleSpan, at column
// trunc((c - start - 1) * scaleX), labelled c * timerPeriod. At most
// `maxLines`: a step that would give more lines than that is widened tenfold
// until it does not.
std::vector<TimeLine> TimeLines(const TimeAxis& axis, std::int64_t visibleSpan, int timerPeriod,
                                int maxLines);

struct ValueLine {
    int y;  // height - trunc((v - lo) * k)
    QString label;
};

// The horizontal lines of the current graph, bottom first, labelled "%6.0f",
// "%6.1f" or "%6.2f" by the step. At most `maxLines` (see TimeLines).
std::vector<ValueLine> ValueLines(const ValueAxis& axis, int maxLines);

// A time axis's label of `seconds`: whole seconds ("675"), or with `clock`
// as h:mm:ss ("1:02:05"); rounded to the nearest second, a negative time
// with a leading minus.
QString SecondsLabel(double seconds, bool clock);

// The label of value `v` on a grid of step `step`.
QString ValueLabel(double v, double step);

}  // namespace graph_grid

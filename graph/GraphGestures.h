#pragma once

#include "graph/GraphAxis.h"
#include "graphview/ScrollState.h"

#include <cstdint>
#include <optional>

// The mouse's moves on the graph view as steps on its scroll states: the
// toolbar's zoom steps taken around the pointer, panning by a drag, the whole
// history at once, the sample under the pointer. Pure arithmetic, like
// graph_scroll: the view applies the results to its bars and repaints.
namespace graph_gestures {

enum class Zoom { In, Out };

// The toolbar's X zoom step (halve or double the page), but with the sample
// under column `x` kept in that column, as near as the bar's positions allow.
// None where the toolbar would do nothing: zooming in on a page below 10.
std::optional<ScrollState> ZoomTimeAt(const ScrollState& bar, Zoom zoom, int x, int width,
                                      int minTime, int maxTime);
// The same on a graph's vertical state, keeping the value under row `y`.
std::optional<ScrollState> ZoomValueAt(const ScrollState& bar, Zoom zoom, int y, int height);

// The state of `pressed` (the bar when the drag began) dragged by `pixels`
// across a view `length` pixels long: the picture follows the pointer, so a
// drag to the right or down shows earlier times or higher values. Limited to
// 0 .. nMax - nPage like the bar's own steps.
ScrollState Pan(const ScrollState& pressed, int pixels, int length);

// The whole history from sample 0 with a quarter of room after the newest
// sample, as the automatic time scaling shows it; the first 100 samples while
// there are fewer than two.
ScrollState WholeHistory(const ScrollState& bar, std::int64_t n, int minTime, int maxTime);

// The sample shown nearest column `x` of `axis`, the newest one for columns
// after it; none when the history has no sample within the view's `width`.
std::optional<std::int64_t> SampleAtColumn(const TimeAxis& axis, int x, int width, std::int64_t n);

// The reference run's shift after a drag of `pixels` from `pressed` seconds
// on `axis`, `period` seconds a sample: the run follows the pointer, in whole
// samples.
double ShiftedReference(double pressed, int pixels, const TimeAxis& axis, int period);

}  // namespace graph_gestures

#pragma once

#include "graphview/ScrollState.h"

#include <cstdint>
#include <optional>

// What a scroll bar asks for.
enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, Thumb, Other };

// The graph view's scroll and zoom steps on a ScrollState. Pure arithmetic:
// the view applies the result to its bar and repaints.
namespace graph_scroll {

// One scroll step. `lineStep` is the line step already computed by the
// caller; `thumb` is the thumb's position for ScrollCode::Thumb. The result
// lies within 0 .. nMax - nPage (0 when the page exceeds the range).
ScrollState Scroll(ScrollState bar, ScrollCode code, int lineStep, int thumb);
// The horizontal line step: nPage / iHLineDiv, 0 while nPage < iHLineDiv.
int TimeLineStep(const ScrollState& bar, int lineDiv);
// The vertical line step: nPage / iVLineDiv, at least 1.
int ValueLineStep(const ScrollState& bar, int lineDiv);

// Halves the page around its centre; none while the page is below 10.
std::optional<ScrollState> ZoomIn(ScrollState bar);
// Doubles the page around its centre, within the bar's range.
ScrollState ZoomOut(ScrollState bar);
// The whole range in view: position 0, page = nMax.
ScrollState WholeRange(ScrollState bar);

// Where a bar shows `bar`: the position within nMin .. nMax - nPage + 1.
ScrollState AsShownByBar(ScrollState bar);

// Automatic time scaling once `n` samples exist and the window ends at or
// before the newest one: with `keepWidth` the page stays and the newest sample
// sits a quarter of the page before the right edge; otherwise the whole
// history is shown with a quarter of room to its right. None when the window
// still shows room after the newest sample.
std::optional<ScrollState> AutoScaleX(const ScrollState& bar, std::int64_t n, int minTime,
                                      int maxTime, bool keepWidth);

}  // namespace graph_scroll

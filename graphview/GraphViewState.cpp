/*
 * Gives a new view state its defaults: every graph starts with the same range, -1000 to 1000, line
 * division and vertical scroll, beside one shared time scroll.
 */
#include "graphview/GraphViewState.h"

namespace {
constexpr double kDefaultGraphMin = -1000.0;
constexpr double kDefaultGraphMax = 1000.0;
constexpr int kDefaultVLineDiv = 100;
constexpr ScrollState kDefaultGraphVScroll{0, 30000, 30000, 0};
constexpr ScrollState kDefaultTimeHScroll{0, 10000, 10, 0};
}  // namespace

GraphViewState::GraphViewState() {
    dGraphMin.fill(kDefaultGraphMin);
    dGraphMax.fill(kDefaultGraphMax);
    iVLineDiv.fill(kDefaultVLineDiv);
    GraphVScroll.fill(kDefaultGraphVScroll);
    TimeHScroll = kDefaultTimeHScroll;
}

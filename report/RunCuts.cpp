/*
 * Turns marks into cuts: sorts them by time, places each on a sample, reads the columns there and
 * then measures each fraction up to the next cut, which is why the sorting must come first.
 */
#include "report/RunCuts.h"

#include "files/LogRun.h"
#include "overlay/MarkPlacement.h"

#include <algorithm>

namespace run_cuts {

std::vector<RunCut> Of(const std::vector<CommentMark>& marks, const LogRun& run,
                       const std::vector<int>& columns) {
    std::vector<CommentMark> ordered = marks;
    // Marks of equal time keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CommentMark& a, const CommentMark& b) { return a.time < b.time; });
    std::vector<RunCut> cuts;
    for (const CommentMark& mark : ordered) {
        // One at a time, so that each placed mark keeps its own time.
        const std::vector<GraphMark> placed = mark_placement::OnRun({mark}, run);
        if (placed.empty())
            continue;
        RunCut cut;
        cut.time = mark.time;
        cut.text = mark.text;
        cut.sample = placed.front().sample;
        cut.seconds = run.Time(cut.sample);
        for (int column : columns)
            cut.values.push_back(run.Value(column, cut.sample));
        cuts.push_back(std::move(cut));
    }
    // Without samples there is no last time to read.
    if (run.Samples() > 0)
        SetFractions(cuts, run.Time(run.Samples() - 1));
    return cuts;
}

// Cuts at 600 and 1500 s with the end at 4000 s give fractions of 900 and 2500 s. Two cuts on one
// sample give the first a fraction of 0.
void SetFractions(std::vector<RunCut>& cuts, double endSeconds) {
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        const double end = i + 1 < cuts.size() ? cuts[i + 1].seconds : endSeconds;
        cuts[i].fractionSeconds = end - cuts[i].seconds;
    }
}

}  // namespace run_cuts

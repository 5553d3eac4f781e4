#pragma once

#include "files/CommentMarks.h"
#include "graph/GraphOverlay.h"
#include "model/SampleHistory.h"

#include <QDateTime>

#include <vector>

class LogRun;

// Where the comments file's marks fall on a graph's time axis: at the first sample
// taken at or after the mark's time. Marks before the first sample or after
// the last are left out.
namespace mark_placement {

// On a recorded run, by its start time and its samples' times.
std::vector<GraphMark> OnRun(const std::vector<CommentMark>& marks, const LogRun& run);

// On the live history, whose first sample was taken at `firstSampleTime`; the
// others by their time counter. The newest sample also takes a mark of up to
// a period after it, so that a mark set now shows at once.
std::vector<GraphMark> OnHistory(const std::vector<CommentMark>& marks,
                                 const SampleHistory& history, const QDateTime& firstSampleTime,
                                 int periodSeconds);

}  // namespace mark_placement

#pragma once

#include "files/CommentMarks.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

class LogRun;

// The marks of a run as the cuts of a distillation: each mark ends one
// fraction and begins the next. A mark falls at the first sample taken at or
// after its time, as the graph places it; marks outside the run are left out.
struct RunCut {
    QDateTime time;  // the mark's own wall clock time
    QString text;
    std::int64_t sample = 0;
    double seconds = 0.0;  // of its sample, after the run's start
    // The fraction it begins: until the next mark, the last one until the
    // run's last sample.
    double fractionSeconds = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values;  // of the columns asked for, at its sample
};

namespace run_cuts {

// The cuts of `marks` on `run`, in time order, with the values of `columns`.
std::vector<RunCut> Of(const std::vector<CommentMark>& marks, const LogRun& run,
                       const std::vector<int>& columns);
// Sets each cut's fraction from the seconds of the next one, the last one's
// from `endSeconds`.
void SetFractions(std::vector<RunCut>& cuts, double endSeconds);

}  // namespace run_cuts

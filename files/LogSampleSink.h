#pragma once

#include "files/LogStretch.h"

#include <cstddef>

class LogRun;

// Takes the samples of a data log as they are read, in file order, when the
// runs are not to keep them (see DataLogReader::SetSampleSink).
class LogSampleSink {
public:
    virtual ~LogSampleSink() = default;
    // The last sample of `run`, the `runIndex`-th run of the file (from 0):
    // run.LastValue() holds its values, `seconds` is its time as run.Time()
    // would give it.
    virtual void TakeSample(std::size_t runIndex, const LogRun& run, double seconds) = 0;
    // Samples of `run` taken at once: `rows` of its current segment (see
    // LogRun::FieldOfColumn), with their `times`.
    virtual void TakeSamples(std::size_t runIndex, const LogRun& run, const LogStretch& rows,
                             const LogStretchTimes& times) = 0;
    // False when only the samples' number is wanted: the runs then only count
    // them (LogRun::Keep::Count), and rows come without values or times.
    virtual bool WantsValues() const { return true; }
};

/*
 * Compares from the totals down to single samples and stops at the first mismatch. Difference
 * checks the whole log, then hands each pair of runs to RunDifference; an empty string means no
 * difference at either level, and other text is passed up with the run's index in front.
 */
#pragma once

// Whether two readings of a data log gave the same: the same lines, skipped
// lines, runs, columns, segments, and every time and value bit for bit (NaN
// as NaN). The first difference is named, for a test's message.

#include "files/DataLogContents.h"

#include <cmath>
#include <cstring>
#include <string>

namespace same_log {

// Bits are compared because == would take 0.0 and -0.0 as equal; NaNs with differing bits still
// count as the same.
inline bool SameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string RunDifference(const LogRun& a, const LogRun& b) {
    if (a.StartTime() != b.StartTime() || a.StopTime() != b.StopTime() ||
        a.StartLine() != b.StartLine())
        return "start or stop";
    // Sample, column and segment counts must match before the loops that follow them, which index
    // b by a's sizes.
    if (a.Samples() != b.Samples())
        return "samples " + std::to_string(a.Samples()) + " and " + std::to_string(b.Samples());
    if (a.Columns().size() != b.Columns().size())
        return "number of columns";
    for (std::size_t c = 0; c < a.Columns().size(); ++c) {
        const LogColumn& x = a.Columns()[c];
        const LogColumn& y = b.Columns()[c];
        if (x.name != y.name || x.param != y.param || !SameNumber(x.min, y.min) ||
            !SameNumber(x.max, y.max))
            return "column " + std::to_string(c);
    }
    if (a.Segments().size() != b.Segments().size())
        return "number of segments";
    for (std::size_t i = 0; i < a.Segments().size(); ++i) {
        const LogSegment& x = a.Segments()[i];
        const LogSegment& y = b.Segments()[i];
        if (x.firstSample != y.firstSample || x.headerLine != y.headerLine ||
            x.columns != y.columns)
            return "segment " + std::to_string(i);
    }
    // Goes through all columns of one sample before the next, so the difference reported is at the
    // earliest sample that has one.
    for (std::int64_t s = 0; s < a.Samples(); ++s) {
        if (!SameNumber(a.Time(s), b.Time(s)))
            return "time of sample " + std::to_string(s);
        for (std::size_t c = 0; c < a.Columns().size(); ++c) {
            const int column = static_cast<int>(c);
            if (!SameNumber(a.Value(column, s), b.Value(column, s)))
                return "value of sample " + std::to_string(s) + " column " + std::to_string(c);
        }
    }
    return {};
}

// Empty when they are the same.
inline std::string Difference(const DataLogContents& a, const DataLogContents& b) {
    if (a.lines != b.lines)
        return "lines " + std::to_string(a.lines) + " and " + std::to_string(b.lines);
    if (a.bytes != b.bytes)
        return "bytes read";
    if (a.skippedCount != b.skippedCount || a.skippedLines != b.skippedLines)
        return "skipped lines";
    if (a.runs.size() != b.runs.size())
        return "number of runs";
    for (std::size_t r = 0; r < a.runs.size(); ++r) {
        const std::string run = RunDifference(a.runs[r], b.runs[r]);
        // Indexes count from 0: a wrong time in the second run's 41st sample gives "run 1: time of
        // sample 40".
        if (!run.empty())
            return "run " + std::to_string(r) + ": " + run;
    }
    return {};
}

}  // namespace same_log

#pragma once

#include "files/LogRun.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// What a data log holds, as read: its runs in file order and the lines that
// could not be read.
struct DataLogContents {
    static constexpr std::size_t kKeptSkippedLines = 10;

    QString path;
    std::vector<LogRun> runs;
    std::int64_t lines = 0;         // lines in the file
    std::int64_t bytes = 0;         // bytes read
    std::int64_t skippedCount = 0;  // data lines left out: wrong number of fields, not numbers
    std::vector<std::int64_t> skippedLines;  // the first kKeptSkippedLines of them, numbered from 1
    // Header lines the reader could not take (more names than a run takes):
    // the first kKeptSkippedLines of them, with their number of names.
    struct RefusedHeader {
        std::int64_t line = 0;
        int names = 0;
    };
    std::int64_t refusedHeaderCount = 0;
    std::vector<RefusedHeader> refusedHeaders;

    std::int64_t Samples() const {
        std::int64_t samples = 0;
        for (const LogRun& run : runs)
            samples += run.Samples();
        return samples;
    }
    std::size_t MemoryBytes() const {
        std::size_t bytes = sizeof(*this) + skippedLines.capacity() * sizeof(std::int64_t);
        for (const LogRun& run : runs)
            bytes += run.MemoryBytes();
        return bytes;
    }
};

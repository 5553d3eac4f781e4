#pragma once

#include "files/LogStretch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// One block of a data log, read and parsed by a worker: the bytes up to its
// first line end end a line begun before it (the head), the whole lines
// follow, and the bytes after its last line end begin the next (the tail).
// Whole lines of numbers that follow one another, as many on each, are kept
// column by column as stretches, so that the reading thread can take them as
// samples without reading them again.
struct LogBlock {
    // Longer lines are no lines of a data log; they are skipped without being kept.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    // What the numbers are read for: to be kept in a run's columns (as many
    // chunks for them are made ahead, see SpareChunks), to be handed on, or
    // only to be counted (the stretches hold no values then, and of their
    // shapes only `fits`).
    enum class Use { Columns, Values, Count };

    // The most lines of a stretch: a longer run of them makes several, so
    // that the numbers of one while it is read take little memory.
    static constexpr std::size_t kMaxStretch = 4096;

    // A whole line, or the lines of a stretch together.
    struct Line {
        std::uint32_t begin;   // in the block
        std::uint32_t length;  // without its (last) line end
        bool overlong;
        std::int32_t stretch = -1;  // in stretches, for the lines of a stretch
    };
    struct Stretch {
        std::size_t count;
        int fields;
        std::size_t valuesAt;  // in values
        std::size_t shapesAt;  // in shapes
    };

    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t size = 0;
    int error = 0;                                 // errno of a failed read
    bool shortRead = false;                        // the file ended before the block did
    std::size_t headEnd = std::string_view::npos;  // after the first line end; npos: none
    std::size_t tailBegin = 0;
    std::vector<Line> lines;         // in file order
    std::vector<Stretch> stretches;  // in file order
    std::vector<float> values;
    std::vector<LogFieldShape> shapes;
    std::vector<double> exact;
    std::vector<double> pending;  // the numbers of the stretch being read, line after line

    std::string_view Text(std::size_t from, std::size_t to) const {
        return std::string_view(bytes.get() + from, to - from);
    }
    std::string_view Text(const Line& line) const {
        return std::string_view(bytes.get() + line.begin, line.length);
    }
    LogStretch Rows(const Stretch& stretch) const;
    // Forgets what was read, keeping the memory for the next block.
    void Clear();
};

// The most fields a data line may have (a header names at most 16 parameters).
inline constexpr std::size_t kMaxLogFields = 64;

// The fields of a line as numbers, when every one of them is a number: their
// count; 0 when one is not, or when there are more than kMaxLogFields.
int ParseLogNumbers(std::string_view line, double* values);

// Reads up to `size` bytes at `offset` of `fd` into `block` and parses them.
void ReadLogBlock(int fd, std::int64_t offset, std::size_t size, LogBlock::Use use,
                  LogBlock& block);

#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// The lowest and highest value of one series over blocks of samples, kept up
// to date as values arrive, so that the lowest and highest value of any range
// of samples is found without reading the samples inside it: blocks of 32
// samples, then blocks of 64, 128, ... built from pairs of the level below.
// Each block costs two floats, so a series costs about half a byte a sample.
//
// The values are kept as floats. As long as every value is a float exactly
// (the temperatures, the floats of a sample, small integers), a range's answer
// is exact; once one is not (a time counter beyond 2^24), ranges are read from
// the samples themselves, exact but slower.
class SeriesSummary {
public:
    static constexpr std::int64_t kBlock = 32;

    struct MinMax {
        double min;
        double max;
    };

    // The value of the next sample, which must not be a NaN.
    void Append(double value);
    void Clear();

    std::int64_t Size() const { return size_; }
    bool Exact() const { return exact_; }

    // The lowest and highest value of samples t0 .. t1 - 1 (t0 < t1). Samples
    // outside the whole blocks are read through `values(t)`.
    template <class Values>
    MinMax Range(std::int64_t t0, std::int64_t t1, const Values& values) const;

    // Bytes held, for the memory accounting of the history.
    std::size_t MemoryBytes() const;

private:
    struct Block {
        float min;
        float max;
    };

    static Block Join(const Block& a, const Block& b) {
        return {a.min < b.min ? a.min : b.min, a.max > b.max ? a.max : b.max};
    }
    static void Take(MinMax& m, double lo, double hi) {
        if (lo < m.min)
            m.min = lo;
        if (hi > m.max)
            m.max = hi;
    }
    template <class Values>
    static void TakeSamples(MinMax& m, std::int64_t t0, std::int64_t t1, const Values& values) {
        for (std::int64_t t = t0; t < t1; ++t) {
            const double v = values(t);
            Take(m, v, v);
        }
    }

    std::vector<std::deque<Block>> levels_;  // whole blocks only
    Block open_{0.0f, 0.0f};                 // the block being filled
    std::int64_t size_ = 0;
    bool exact_ = true;
};

template <class Values>
SeriesSummary::MinMax SeriesSummary::Range(std::int64_t t0, std::int64_t t1,
                                           const Values& values) const {
    const double first = values(t0);
    MinMax m{first, first};
    const std::int64_t whole = levels_.empty() ? 0 : static_cast<std::int64_t>(levels_[0].size());
    std::int64_t b0 = (t0 + kBlock - 1) / kBlock;
    std::int64_t b1 = t1 / kBlock;
    if (b1 > whole)
        b1 = whole;
    if (!exact_ || b0 >= b1) {
        TakeSamples(m, t0 + 1, t1, values);
        return m;
    }
    TakeSamples(m, t0 + 1, b0 * kBlock, values);
    TakeSamples(m, b1 * kBlock, t1, values);
    for (std::size_t level = 0; b0 < b1; ++level, b0 /= 2, b1 /= 2) {
        const std::deque<Block>& blocks = levels_[level];
        if (b0 & 1) {
            const Block& b = blocks[static_cast<std::size_t>(b0++)];
            Take(m, b.min, b.max);
        }
        if (b1 & 1) {
            const Block& b = blocks[static_cast<std::size_t>(--b1)];
            Take(m, b.min, b.max);
        }
    }
    return m;
}

// A series summed up from values taken a block at a time answers every range
// as the one summed up value by value: the same lows and highs, ties of -0
// and 0 included, and the same exactness.
#include "graph/SeriesSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Gives Range access to the samples themselves. It holds only a reference, so the vector has to
// outlive it.
struct Values {
    const std::vector<double>& v;
    double operator()(std::int64_t t) const { return v[static_cast<std::size_t>(t)]; }
};

// Plain equality takes -0 and 0 for the same value, so the sign is compared too. A NaN would not
// match even itself; the cases here hold none.
bool SameBits(double a, double b) {
    return std::signbit(a) == std::signbit(b) && a == b;
}

TEST(SeriesSummaryTest, ValuesTakenAtOnceAnswerAsOneByOne) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> step(-0.5, 0.5);
    const struct {
        const char* name;
        int n;
        std::function<double(int)> value;
    } cases[] = {
        {"a walk of doubles no float holds", 70001, [&](int) { return 50.0 + step(rng); }},
        {"-0 and 0 in turn", 5000, [](int t) { return t % 3 == 0 ? -0.0 : 0.0; }},
        {"a counter beyond 2^24", 40000, [](int t) { return 16777000.0 + t; }},
        {"floats of a sample", 33, [](int t) { return 12.5 + 0.25 * (t % 13); }},
        {"one double no float holds, the first", 8192, [](int t) { return t == 0 ? 0.1 : 1.0; }},
    };
    // The values are drawn once into v and both summaries are fed from it, since calling a random
    // case again would give other numbers.
    for (const auto& c : cases) {
        std::vector<double> v;
        for (int t = 0; t < c.n; ++t)
            v.push_back(c.value(t));
        // The head appended singly shifts where the bulk pieces begin. It is capped at the case's
        // length, so with 33 samples a head of 1000 leaves nothing for the bulk loop.
        for (const int head : {0, 1, 31, 32, 1000}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(head) + " one by one first");
            SeriesSummary single;
            for (double x : v)
                single.Append(x);
            SeriesSummary bulk;
            const int first = std::min(head, c.n);
            for (int t = 0; t < first; ++t)
                bulk.Append(v[static_cast<std::size_t>(t)]);
            // In whole blocks, or in uneven pieces as a reader hands them on.
            for (int t = first; t < c.n;) {
                // With a head of 1 the first piece has 4095 values and the next, from 4096, has
                // 4081, so later pieces start at uneven places.
                const int n = std::min(c.n - t, head == 0 ? 4096 : 4096 - t % 77);
                bulk.Append(v.data() + t, n);
                t += n;
            }
            ASSERT_EQ(bulk.Size(), single.Size());
            EXPECT_EQ(bulk.Exact(), single.Exact());
            // Starts are dense at the front and then spread out: 0, 1, 2, 3, 5, 7, 10, 14. The end
            // is cut to the series, so a range holds at least one sample.
            for (std::int64_t t0 = 0; t0 < c.n; t0 += 1 + t0 / 3) {
                for (const std::int64_t span : {1, 31, 257, 9000, 100000}) {
                    const std::int64_t t1 = std::min<std::int64_t>(c.n, t0 + span);
                    const SeriesSummary::MinMax a = bulk.Range(t0, t1, Values{v});
                    const SeriesSummary::MinMax b = single.Range(t0, t1, Values{v});
                    ASSERT_TRUE(SameBits(a.min, b.min) && SameBits(a.max, b.max))
                        << t0 << ".." << t1;
                }
            }
        }
    }
}

}  // namespace

/*
 * Fills histories with samples derived from their index and checks that growth by chunks keeps
 * addresses, order and content. The first case records the address of each sample as it is
 * appended and compares it after all appends are done, so a container that relocates its elements
 * fails. The second swaps two histories of different size, then clears one and uses it again.
 */
#include "model/SampleHistory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

DataSample SampleAt(std::size_t i) {
    DataSample s;
    s.Time = static_cast<std::int32_t>(i);
    s.TankTemp = static_cast<std::int16_t>(i * 3);
    s.Inputs = static_cast<std::uint8_t>(i);
    return s;
}

constexpr std::size_t kChunk = SampleHistory::kChunkSize;

TEST(SampleHistory, AppendsAcrossChunksKeepEverySampleInPlaceAndInOrder) {
    SampleHistory history;
    EXPECT_TRUE(history.empty());
    EXPECT_EQ(history.begin(), history.end());

    // Three full chunks and five samples over need a fourth chunk, hence the expected capacity of
    // 4 * kChunk.
    const std::size_t count = 3 * kChunk + 5;
    std::vector<const DataSample*> addresses;
    for (std::size_t i = 0; i < count; ++i) {
        history.push_back(SampleAt(i));
        addresses.push_back(&history.back());
    }
    ASSERT_EQ(history.size(), count);
    EXPECT_FALSE(history.empty());
    // Memory beyond the samples is less than one chunk.
    EXPECT_EQ(history.capacity(), 4 * kChunk);

    std::size_t i = 0;
    for (const DataSample& s : history) {
        ASSERT_EQ(s, SampleAt(i)) << i;
        // No later append moved it.
        ASSERT_EQ(&s, addresses[i]) << i;
        ASSERT_EQ(&history[i], addresses[i]) << i;
        ++i;
    }
    EXPECT_EQ(i, count);
    for (std::size_t at : {kChunk - 1, kChunk, 2 * kChunk, count - 1})
        EXPECT_EQ(history[at], SampleAt(at)) << at;
    EXPECT_EQ(history.back(), SampleAt(count - 1));
}

TEST(SampleHistory, ClearGivesTheMemoryBackAndSwapExchangesWholeHistories) {
    SampleHistory a;
    SampleHistory b;
    for (std::size_t i = 0; i < kChunk + 1; ++i)
        a.push_back(SampleAt(i));
    b.push_back(SampleAt(99));

    a.swap(b);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], SampleAt(99));
    ASSERT_EQ(b.size(), kChunk + 1);
    EXPECT_EQ(b.back(), SampleAt(kChunk));

    b.clear();
    EXPECT_TRUE(b.empty());
    // Clearing must drop the chunks too, not just the count, and the history must still accept
    // samples afterwards.
    EXPECT_EQ(b.capacity(), 0u);
    b.push_back(SampleAt(7));
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], SampleAt(7));
}

}  // namespace

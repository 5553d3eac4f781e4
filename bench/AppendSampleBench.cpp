#include "bench/BenchSample.h"
#include "model/DataSample.h"
#include "model/Document.h"
#include "model/SampleHistory.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Durations of single appends: exact to the nanosecond up to 64 µs, and the
// slowest one whatever its length.
class AppendTimes {
public:
    void Add(std::uint64_t ns) {
        ++buckets_[std::min<std::uint64_t>(ns, kBuckets - 1)];
        ++count_;
        slowest_ = std::max(slowest_, ns);
    }
    double Median() const {
        std::uint64_t seen = 0;
        for (std::size_t ns = 0; ns < kBuckets; ++ns) {
            seen += buckets_[ns];
            if (2 * seen >= count_)
                return static_cast<double>(ns);
        }
        return static_cast<double>(slowest_);
    }
    double Slowest() const { return static_cast<double>(slowest_); }

private:
    static constexpr std::size_t kBuckets = 65536;
    std::vector<std::uint64_t> buckets_ = std::vector<std::uint64_t>(kBuckets);
    std::uint64_t count_ = 0;
    std::uint64_t slowest_ = 0;
};

// One AppendSample at a history of N samples, each append timed on its own:
// a fresh document is filled to N samples untimed, then grows from N to 2N
// (at least by two of the history's chunks, so that the growth of its
// storage is among the timed appends at every size). Reports the median and
// the slowest single append of the run, the clock's own cost included, and
// the slowest of the appends that took a new chunk. On a loaded machine the
// slowest append is often one that the system preempted or that first touched
// a fresh page, not one that grew the storage.
void BM_AppendSample(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::size_t timed = std::max(n, 2 * SampleHistory::kChunkSize);
    QTemporaryDir home;
    SettingsStore store(home.filePath("bench.conf"));
    AppendTimes times;
    // The slowest of the appends that took a new chunk.
    std::uint64_t slowestGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<Document>(store);
        for (std::size_t i = 0; i < n; ++i)
            doc->AppendSample(BenchSample(static_cast<int>(i)));
        state.ResumeTiming();

        for (std::size_t i = 0; i < timed; ++i) {
            const DataSample sample = BenchSample(static_cast<int>(n + i));
            const bool grows = doc->Samples.size() == doc->Samples.capacity();
            const auto start = Clock::now();
            doc->AppendSample(sample);
            const auto took = Clock::now() - start;
            const auto ns = static_cast<std::uint64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(took).count());
            times.Add(ns);
            if (grows)
                slowestGrowth = std::max(slowestGrowth, ns);
        }
        benchmark::DoNotOptimize(doc->Samples.back());

        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * timed));
    state.counters["median_append_ns"] = times.Median();
    state.counters["slowest_append_ns"] = times.Slowest();
    state.counters["slowest_growth_ns"] = static_cast<double>(slowestGrowth);
}
BENCHMARK(BM_AppendSample)
    ->Arg(1000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

// The same with the heap's pages touched beforehand and kept by the allocator,
// so the figures show the history's own work without the first touch of fresh
// pages, which on a virtual machine can stall one append for some hundred
// microseconds every few megabytes.
void BM_AppendSampleWarmHeap(benchmark::State& state) {
    constexpr std::size_t kWarmBytes = std::size_t{1800} << 20;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, 0);
    if (auto* warm = static_cast<char*>(std::malloc(kWarmBytes))) {
        for (std::size_t i = 0; i < kWarmBytes; i += 4096)
            warm[i] = 1;
        benchmark::DoNotOptimize(warm);
        std::free(warm);
    }
    BM_AppendSample(state);
    mallopt(M_MMAP_MAX, 65536);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    malloc_trim(0);
}
BENCHMARK(BM_AppendSampleWarmHeap)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// For comparison: a history that grows by a step of an eighth of its length,
// at least 4 and at most 1024 records, copying the records on every growth.
// Beyond 8192 records every 1024th append copies the whole history.
class CappedStepHistory {
public:
    // A history of `n` records whose storage has just been filled.
    explicit CappedStepHistory(std::size_t n)
        : records_(std::make_unique<DataSampleRecord[]>(n)), size_(n), capacity_(n) {}

    void Append(const DataSample& sample) {
        if (size_ == capacity_) {
            std::size_t step = size_ / 8;
            if (step < 4)
                step = 4;
            if (step > 1024)
                step = 1024;
            const std::size_t grown = size_ == 0 ? 1 : capacity_ + step;
            auto bigger = std::make_unique<DataSampleRecord[]>(grown);
            if (size_ != 0)
                std::memcpy(bigger.get(), records_.get(), size_ * sizeof(DataSampleRecord));
            records_ = std::move(bigger);
            capacity_ = grown;
        }
        records_[size_++] = StoreDataSample(sample);
    }
    const DataSampleRecord* data() const { return records_.get(); }

private:
    std::unique_ptr<DataSampleRecord[]> records_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// The same measurement on the capped-step history, over a shorter stretch of
// at most 16384 appends so that the large history finishes in seconds.
void BM_AppendCappedStep(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const int appends = n < 16384 ? n : 16384;
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<CappedStepHistory>(static_cast<std::size_t>(n));
        state.ResumeTiming();

        for (int i = 0; i < appends; ++i)
            history->Append(BenchSample(n + i));
        benchmark::DoNotOptimize(history->data());

        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.counters["per_append"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * appends,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendCappedStep)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

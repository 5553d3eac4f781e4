#include "bench/BenchSample.h"
#include "model/DataSample.h"
#include "model/KorDoc.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Amortised cost of one AppendSample at a history of N samples: the time to
// grow the history from N to 2N records, divided by N. Every growth that
// happens in that stretch is paid inside the measurement, including the
// system's cost of handing out fresh pages for the grown storage.
void BM_AppendSample(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    QTemporaryDir home;
    SettingsStore store(home.filePath("bench.conf"));
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CKorDoc>(store);
        for (int i = 0; i < n; ++i)
            doc->AppendSample(BenchSample(i));
        state.ResumeTiming();

        for (int i = 0; i < n; ++i)
            doc->AppendSample(BenchSample(n + i));
        benchmark::DoNotOptimize(doc->Samples.data());

        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_append"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendSample)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The same with the heap's pages touched beforehand and kept by the allocator,
// so the figure shows the history's own work (appends and copies on growth)
// without the first touch of fresh pages, which on a virtual machine can cost
// microseconds per page.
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

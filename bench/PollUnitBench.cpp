/*
 * Times one period of the monitoring cycle with no port or pty, so what remains is the host's own
 * work. One benchmark lets the cycle generate its data and has no link; the other sends requests
 * through a BlockLink to a ByteLine that answers from memory. In both, the loop polls and then
 * advances the document's time itself, and samples gather in the document's history.
 */
#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "link/BlockLink.h"
#include "link/ByteLine.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "platform/SettingsStore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// One period of test data: generator, display decisions handed to a sink that
// shows nothing, and the append to the history.
void BM_PollUnitTestData(benchmark::State& state) {
    QTemporaryDir home;
    SettingsStore store(home.filePath("bench.conf"));
    Document doc(store);
    doc.Monitoring().bMonitoring = 1;
    MonitorSink sink;
    // No link is needed, because bTestData below makes the cycle use its generator.
    MonitorCycle cycle(doc, nullptr, sink);
    cycle.bTestData = true;
    for (auto _ : state) {
        cycle.PollUnit();
        ++doc.Monitoring().iCurTime;
    }
    benchmark::DoNotOptimize(doc.Samples.size());
}
BENCHMARK(BM_PollUnitTestData);

// A unit that answers the three monitoring requests at once, from memory.
class InstantUnit : public ByteLine {
public:
    // Picks the answer by the request's second byte and rewinds to its start, dropping whatever
    // was unread. An unknown block still returns true but leaves no bytes, so the failure shows at
    // the next Read.
    bool Write(std::size_t count, const std::uint8_t* bytes) override {
        if (count != 3)
            return false;
        switch (bytes[1]) {
            case 7:
                pending_ = {0x09, 0x12, 0x05, 0x01, 0x00, 0x30, 0x4B, 0x1E, 0x00, 0x64, 0xE1};
                break;
            case 8:
                pending_ = {0x0E, 0x90, 0x01, 0x20, 0x03, 0xB0, 0x04, 0x60,
                            0xFF, 0xFF, 0x7F, 0x60, 0x06, 0xC0, 0xFF, 0x87};
                break;
            case 10:
                pending_ = {0x0A, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0xF0};
                break;
            default:
                pending_.clear();
        }
        offset_ = 0;
        return true;
    }
    // All or nothing: after 1 of block 7's 11 bytes is read, asking for 11 more fails and consumes
    // nothing, while asking for 10 succeeds.
    bool Read(std::size_t count, std::uint8_t* buffer) override {
        if (offset_ + count > pending_.size())
            return false;
        std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(offset_), count, buffer);
        offset_ += count;
        return true;
    }

private:
    std::vector<std::uint8_t> pending_;
    std::size_t offset_ = 0;
};

// One real period without the line's waiting: three request frames, their
// checks and the decoding.
void BM_PollUnitInstantUnit(benchmark::State& state) {
    QTemporaryDir home;
    SettingsStore store(home.filePath("bench.conf"));
    Document doc(store);
    doc.Monitoring().bMonitoring = 1;
    InstantUnit unit;
    BlockLink link(unit);
    MonitorSink sink;
    MonitorCycle cycle(doc, &link, sink);
    for (auto _ : state) {
        cycle.PollUnit();
        ++doc.Monitoring().iCurTime;
    }
    // An empty history means no answer was accepted, and the time measured would not be that of a
    // full period.
    if (doc.Samples.empty())
        state.SkipWithError("no sample");
}
BENCHMARK(BM_PollUnitInstantUnit);

}  // namespace

BENCHMARK_MAIN();

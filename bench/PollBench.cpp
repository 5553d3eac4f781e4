// Host time of one monitoring poll (read blocks 7, 8 and 10) through the real
// port object over a pty, against the simulated unit running in this process
// without line pacing. At 9600 bit/s 8E2 the poll's 48 bytes alone take 60 ms
// on the wire; the host's own share should stay below 1 ms.
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

void BM_Poll(benchmark::State& state) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Korvel.conf"));
    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    if (!unit.StartPty()) {
        state.SkipWithError("no pty");
        return;
    }
    auto port = std::make_unique<Rs232Port>(store);
    port->DeviceOverride = unit.DevicePath();
    BlockLink link(*port);

    std::array<std::uint8_t, 9> status{};
    std::array<std::uint8_t, 14> measures{};
    std::array<std::uint8_t, 10> adc{};
    if (!link.ReadBlock(7, status.size(), status.data())) {
        state.SkipWithError("the unit does not answer");
        return;
    }
    for (auto _ : state) {
        const bool ok = link.ReadBlock(7, status.size(), status.data()) &&
                        link.ReadBlock(8, measures.size(), measures.data()) &&
                        link.ReadBlock(10, adc.size(), adc.data());
        if (!ok) {
            state.SkipWithError("a poll failed");
            break;
        }
        benchmark::DoNotOptimize(measures);
    }
    port.reset();
    unit.Stop();
}

BENCHMARK(BM_Poll)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The MQTT publisher against a real mosquitto broker on loopback.
//
// BM_PublishSample: from a state's arrival at the publisher to the broker's
// delivery of it to a subscriber on loopback (median_publish_us,
// slowest_publish_us).
// BM_PollWithoutMqtt and BM_PollBrokerDown: one monitoring poll of the
// simulated unit over a pty with the state built after it, without MQTT and
// handed to a publisher whose broker is away; the second should stay within
// 1.2x of the first.
#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "mqtt/MqttPublisher.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "remote/RemoteStateBuilder.h"
#include "sim/SimUnit.h"
#include "tests/mqtt/MqttBroker.h"
#include "tests/mqtt/MqttSubscriber.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A state as a running column gives it: the default logged parameters.
RemoteState BenchState(Document& doc, const std::vector<RemoteParameter>& parameters,
                       long long sample) {
    // The number set here is the key by which Arrivals pairs a delivery with the publish that
    // caused it.
    RemoteState state = BuildRemoteState(doc, parameters, QString(), 0);
    state.sample = sample;
    return state;
}

// Built from the default tables, so both halves of the file measure the same set of parameters.
std::vector<RemoteParameter> DefaultParameters() {
    return RemoteParameters(ParamTable::Defaults(), GraphTable(), ColorTable());
}

// When each sample reached the subscriber.
class Arrivals {
public:
    // Called by the subscriber for each message. A payload without a readable sample number is
    // filed under 0, the value toInteger falls back to.
    void Take(const MqttReceived& m) {
        const long long sample = QJsonDocument::fromJson(m.payload)["sample"].toInteger();
        const std::lock_guard lock(mutex_);
        // The message's own arrival time is kept, so the parsing above and the wait for the lock
        // do not count as latency. A second delivery of the same number replaces the first time.
        at_[sample] = m.at;
        came_.notify_all();
    }
    // Blocks up to five seconds. The condition is tested before sleeping, so a sample that came
    // before the call returns at once, and waking for another number goes back to waiting. On a
    // timeout the caller's time is left as it was.
    bool WaitFor(long long sample, Clock::time_point& at) {
        std::unique_lock lock(mutex_);
        const bool came =
            came_.wait_for(lock, std::chrono::seconds(5), [&] { return at_.count(sample) != 0; });
        if (came)
            at = at_[sample];
        return came;
    }

private:
    std::mutex mutex_;
    std::condition_variable came_;
    std::map<long long, Clock::time_point> at_;
};

void BM_PublishSample(benchmark::State& state) {
    MqttBroker broker;
    if (MqttBroker::Program().isEmpty() || !broker.Start()) {
        state.SkipWithError("no mosquitto broker");
        return;
    }
    QTemporaryDir home;
    SettingsStore store(home.filePath("bench.conf"));
    Document doc(store);
    const std::vector<RemoteParameter> parameters = DefaultParameters();

    // Declared before the subscriber, whose callback refers to it, so it is destroyed after it.
    Arrivals arrivals;
    MqttSubscriber subscriber;
    subscriber.OnMessage([&arrivals](const MqttReceived& m) { arrivals.Take(m); });
    // The middle part of the topic matches the unitId given to the publisher below; the two have
    // to change together.
    if (!subscriber.Subscribe(broker.Port(), {"korvel/bench/state"})) {
        state.SkipWithError("the subscriber cannot subscribe");
        return;
    }
    MqttConfig config;
    config.port = broker.Port();
    config.unitId = QStringLiteral("bench");
    MqttPublisher publisher(config);
    QString error;
    if (!publisher.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Connected and announced: the first state comes through.
    publisher.Publish(BenchState(doc, parameters, 0));
    Clock::time_point at;
    // Sample 0 only proves the whole path and is not measured; the loop counts from 1, so its
    // numbers never meet this one.
    if (!arrivals.WaitFor(0, at)) {
        state.SkipWithError("the broker delivers nothing");
        return;
    }

    std::vector<double> latencies;
    long long sample = 0;
    for (auto _ : state) {
        // The state is built before the clock is read, so the latency counters leave the building
        // out, while the benchmark's own time per iteration includes it.
        const RemoteState s = BenchState(doc, parameters, ++sample);
        const Clock::time_point start = Clock::now();
        publisher.Publish(s);
        // The next state is published only after this one has arrived, so no sample waits behind
        // another.
        if (!arrivals.WaitFor(sample, at)) {
            state.SkipWithError("a sample did not arrive");
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(at - start).count());
    }
    // Nothing was measured if the first sample failed, and the median below would index an empty
    // vector.
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    // With 2000 latencies this is index 1000, the upper of the two middle values.
    state.counters["median_publish_us"] = latencies[latencies.size() / 2];
    state.counters["slowest_publish_us"] = latencies.back();
}
BENCHMARK(BM_PublishSample)->Unit(benchmark::kMicrosecond)->Iterations(2000)->UseRealTime();

// The unit on a pty, polled through the real port by the monitoring cycle.
class PolledUnit {
public:
    // The simulated unit must have its pty before the port can be given the device path. The port,
    // link and cycle are then stacked, each on the one before.
    PolledUnit() : store_(home_.filePath("bench.conf")), doc_(store_) {
        SimOptions options;
        options.quiet = true;
        unit_ = std::make_unique<SimUnit>(options);
        ok_ = unit_->StartPty();
        port_ = std::make_unique<Rs232Port>(store_);
        port_->DeviceOverride = unit_->DevicePath();
        link_ = std::make_unique<BlockLink>(*port_);
        doc_.Monitoring().bMonitoring = 1;
        cycle_ = std::make_unique<MonitorCycle>(doc_, link_.get(), sink_);
    }
    // Taken down in the reverse order of building, since the cycle points to the link and the link
    // refers to the port. The unit stops last, once nothing uses its pty.
    ~PolledUnit() {
        cycle_.reset();
        link_.reset();
        port_.reset();
        unit_->Stop();
    }

    bool Ok() const { return ok_; }
    // One poll and the state built after it.
    RemoteState Poll() {
        cycle_->PollUnit();
        // The cycle leaves advancing the time to its caller; the state built next already sees the
        // new value.
        ++doc_.Monitoring().iCurTime;
        return BuildRemoteState(doc_, parameters_, QString(), 0);
    }
    bool LinkOk() const { return doc_.Monitoring().bLinkOk != 0; }

private:
    // The order of these members matters: the store needs the folder's path and the document needs
    // the store.
    QTemporaryDir home_;
    SettingsStore store_;
    Document doc_;
    MonitorSink sink_;
    std::unique_ptr<SimUnit> unit_;
    std::unique_ptr<Rs232Port> port_;
    std::unique_ptr<BlockLink> link_;
    std::unique_ptr<MonitorCycle> cycle_;
    // Made once per unit, so that a poll's time does not include building the list.
    std::vector<RemoteParameter> parameters_ = DefaultParameters();
    bool ok_ = false;
};

void BM_PollWithoutMqtt(benchmark::State& state) {
    PolledUnit unit;
    if (!unit.Ok()) {
        state.SkipWithError("no pty");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(unit.Poll());
    // Asked once after the loop, outside the timing; it shows the link as the last poll left it.
    if (!unit.LinkOk())
        state.SkipWithError("the unit does not answer");
}
BENCHMARK(BM_PollWithoutMqtt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

void BM_PollBrokerDown(benchmark::State& state) {
    PolledUnit unit;
    if (!unit.Ok()) {
        state.SkipWithError("no pty");
        return;
    }
    // A port nobody listens on: the publisher keeps trying and queueing.
    QTcpServer probe;
    // Port 0 lets the system choose a free port. Its number has to be read before close(), because
    // a server that no longer listens reports 0.
    probe.listen(QHostAddress::LocalHost, 0);
    MqttConfig config;
    config.port = probe.serverPort();
    probe.close();
    config.unitId = QStringLiteral("bench");
    config.queueCapacity = 100;
    MqttPublisher publisher(config);
    QString error;
    // Start has to succeed with no broker there, or the benchmark is skipped.
    if (!publisher.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        publisher.Publish(unit.Poll());
    if (!unit.LinkOk())
        state.SkipWithError("the unit does not answer");
    state.counters["dropped"] = static_cast<double>(publisher.Status().dropped);
}
// Same unit, repetitions and real time as BM_PollWithoutMqtt, so that the two results can be
// compared directly.
BENCHMARK(BM_PollBrokerDown)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Turns the latest RemoteState into Prometheus metrics and renders them as text. The constructor
 * registers the metric families in one registry, Update copies a state into them, and Text
 * serialises whatever the registry holds at that moment. Link, log and alarm gauges follow every
 * state, while the measured values change only with a state that has a sample. Counters are fed by
 * differences between totals, so the last total seen is kept beside them.
 */
#include "remote/RemoteMetrics.h"

#include "parameters/ParamValue.h"

#include <prometheus/counter.h>
#include <prometheus/gauge.h>
#include <prometheus/registry.h>
#include <prometheus/text_serializer.h>

#include <array>
#include <map>
#include <sstream>

namespace {

// Parameters 1..4, 6, 7 of a sample and outputs 8..11.
constexpr std::array<const char*, 4> kSensors{"tank", "dephlegmator", "column", "reserve"};
// The position in the array gives the parameter number: entry k is parameter kFirstOutput + k, so
// "output4" is parameter 11. Reordering the names would relabel the series.
constexpr std::array<const char*, 4> kOutputs{"tank", "valve", "output3", "output4"};
constexpr int kFirstTemperature = 1;
constexpr int kPressure = 6;
constexpr int kReserveAdc = 7;
constexpr int kFirstOutput = 8;
// The alarm names as the status text writes them, always exported.
constexpr std::array<const char*, 10> kAlarms{"Тб", "Тд", "Тк", "Тр", "Л0",
                                              "Л1", "Л2", "Л3", "Дб", "А4"};

// A parameter that is missing from the sample reads as a default ParamValue instead of failing.
double Param(const RemoteState& state, int param) {
    return GetParamValue(state.raw, param).value_or(ParamValue{}).AsDouble();
}

}  // namespace

// Defined here so that the header needs only a forward declaration and no Prometheus includes.
struct RemoteMetrics::Families {
    // Must stay the first member: the references below are initialised in declaration order by
    // registering with it, and it owns the metrics they refer to.
    prometheus::Registry registry;
    prometheus::Gauge& linkUp = prometheus::BuildGauge()
                                    .Name("korvel_link_up")
                                    .Help("1 while the unit answers the polls")
                                    .Register(registry)
                                    .Add({});
    prometheus::Counter& samples = prometheus::BuildCounter()
                                       .Name("korvel_samples_total")
                                       .Help("Samples taken since the start")
                                       .Register(registry)
                                       .Add({});
    prometheus::Counter& pollsFailed = prometheus::BuildCounter()
                                           .Name("korvel_polls_failed_total")
                                           .Help("Monitoring periods whose poll failed")
                                           .Register(registry)
                                           .Add({});
    prometheus::Family<prometheus::Gauge>& temperature =
        prometheus::BuildGauge()
            .Name("korvel_temperature_celsius")
            .Help("The latest temperature of each thermometer")
            .Register(registry);
    prometheus::Gauge& pressure = prometheus::BuildGauge()
                                      .Name("korvel_tank_pressure")
                                      .Help("The latest tank pressure as the program shows it")
                                      .Register(registry)
                                      .Add({});
    prometheus::Gauge& reserveAdc = prometheus::BuildGauge()
                                        .Name("korvel_reserve_adc")
                                        .Help("The latest value of the reserve ADC input")
                                        .Register(registry)
                                        .Add({});
    prometheus::Family<prometheus::Gauge>& output = prometheus::BuildGauge()
                                                        .Name("korvel_output_percent")
                                                        .Help("The latest power of each output")
                                                        .Register(registry);
    prometheus::Family<prometheus::Gauge>& alarm = prometheus::BuildGauge()
                                                       .Name("korvel_alarm")
                                                       .Help("1 while the alarm is active")
                                                       .Register(registry);
    prometheus::Gauge& logOpen = prometheus::BuildGauge()
                                     .Name("korvel_log_open")
                                     .Help("1 while the data log is open")
                                     .Register(registry)
                                     .Add({});
    prometheus::Family<prometheus::Gauge>& mqttConnected =
        prometheus::BuildGauge()
            .Name("korvel_mqtt_connected")
            .Help("1 while the MQTT publisher is connected to its broker")
            .Register(registry);
    prometheus::Family<prometheus::Counter>& mqttDropped =
        prometheus::BuildCounter()
            .Name("korvel_mqtt_dropped_samples_total")
            .Help("Samples that never reached the MQTT broker")
            .Register(registry);
    // The totals of the last state, not the counters' own values. They start at 0, so the first
    // Update adds the whole total reached by then.
    double samplesSeen = 0;
    double failuresSeen = 0;
    double droppedSeen = 0;
};

RemoteMetrics::RemoteMetrics() : families_(std::make_unique<Families>()) {
    // Creating the series here makes each alarm appear as 0 even before the first Update.
    for (const char* name : kAlarms)
        families_->alarm.Add({{"name", name}});
}

// Defaulted here because the unique_ptr can delete Families only where the type is complete.
RemoteMetrics::~RemoteMetrics() = default;

void RemoteMetrics::Update(const RemoteState& state) {
    Families& f = *families_;
    f.linkUp.Set(state.link == QLatin1String("ok") ? 1 : 0);
    f.logOpen.Set(state.logOpen ? 1 : 0);
    // The counters only grow: a run started again keeps counting from here.
    const auto advance = [](prometheus::Counter& counter, double& seen, double total) {
        // From 120 to 125 the counter grows by 5. When a new run brings the total back to 0,
        // nothing is added.
        if (total > seen)
            counter.Increment(total - seen);
        // Stored even when the total fell: after a drop to 0, a total of 4 adds 4. Otherwise the
        // counter would stand still until the new run passed the old total.
        seen = total;
    };
    advance(f.samples, f.samplesSeen, static_cast<double>(state.sample));
    advance(f.pollsFailed, f.failuresSeen, static_cast<double>(state.pollsFailed));
    // The MQTT series are first created here, so they are absent until a state carries MQTT data.
    // Adding the same labels again returns the existing metric.
    if (state.mqtt) {
        f.mqttConnected.Add({}).Set(state.mqtt->connected ? 1 : 0);
        advance(f.mqttDropped.Add({}), f.droppedSeen, static_cast<double>(state.mqtt->dropped));
    }
    // Alarms missing from the state are written as 0, which is what clears one that has ended.
    // This comes before the sample check, so alarms are updated without a sample too.
    for (const char* name : kAlarms)
        f.alarm.Add({{"name", name}}).Set(state.alarms.contains(QString::fromUtf8(name)) ? 1 : 0);
    // Without a sample the measured gauges keep their last values. The temperature and output
    // series do not exist until the first sample arrives.
    if (!state.hasSample)
        return;
    for (std::size_t k = 0; k < kSensors.size(); ++k)
        f.temperature.Add({{"sensor", kSensors[k]}})
            .Set(Param(state, kFirstTemperature + static_cast<int>(k)));
    f.pressure.Set(Param(state, kPressure));
    f.reserveAdc.Set(Param(state, kReserveAdc));
    for (std::size_t k = 0; k < kOutputs.size(); ++k)
        f.output.Add({{"output", kOutputs[k]}})
            .Set(Param(state, kFirstOutput + static_cast<int>(k)));
}

std::string RemoteMetrics::Text() const {
    std::ostringstream out;
    prometheus::TextSerializer().Serialize(out, families_->registry.Collect());
    return out.str();
}

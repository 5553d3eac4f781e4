/*
 * Runs the monitoring loop while an HTTP server, and an MQTT publisher when one is asked for, pass
 * its state on. RunServe checks the configuration, starts MQTT and gives RunMonitor a ServeHooks
 * object; its Begin opens the HTTP port, and its AfterTick builds a RemoteState and publishes it
 * when it tells something new. Stops travel the other way: the server's callback only queues an
 * address in StopRequests, and the next AfterTick takes it and writes to the unit. The hooks hold
 * references, so what they refer to must outlive RunMonitor.
 */
#include "tools/ServeCommand.h"

#include "engine/Countdown.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "link/BlockLink.h"
#include "model/Document.h"
#include "parameters/ParamTable.h"
#include "remote/RemoteServer.h"
#include "remote/RemoteState.h"
#include "remote/RemoteStateBuilder.h"
#include "remote/RemoteToken.h"
#include "tools/ConsoleMonitor.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/MonitorCommand.h"
#include "tools/ServeMqtt.h"

#include <QCoreApplication>
#include <QStringList>

#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

// Stops asked for on the server's thread, taken on the monitoring's.
class StopRequests {
public:
    void Add(const QString& address) {
        const std::lock_guard lock(mutex_);
        addresses_ << address;
    }
    // The swap takes the list and empties it under one lock, so an address added meanwhile waits
    // for the next call, and none is lost or handed out twice.
    QStringList Take() {
        const std::lock_guard lock(mutex_);
        QStringList taken;
        taken.swap(addresses_);
        return taken;
    }

private:
    std::mutex mutex_;
    QStringList addresses_;
};

class ServeHooks : public MonitorHooks {
public:
    ServeHooks(Document& doc, BlockLink& link, RemoteServer& server, StopRequests& stops,
               std::vector<RemoteParameter> parameters, ServeMqtt& mqtt)
        : doc_(doc),
          link_(link),
          server_(server),
          stops_(stops),
          parameters_(std::move(parameters)),
          mqtt_(mqtt) {}

    // The order matters. Stops are written first, so that stopSent_ is up to date when the state
    // is built from it, and the MQTT status is added before the state is compared and published.
    void AfterTick(const ParamTable& /*table*/, const ConsoleMonitor& console) override {
        for (const QString& address : stops_.Take())
            Stop(address);
        RemoteState state =
            BuildRemoteState(doc_, parameters_, QString(), console.FailedPeriods(), stopSent_);
        // Once the unit's state byte shows the stop, it speaks for itself.
        if (state.status != QLatin1String("stopping"))
            stopSent_ = false;
        // Runs on each tick, even when nothing gets published, because it also tells connection
        // changes and looks for the firmware version.
        mqtt_.AfterTick(state);
        if (!TellsMore(state, last_))
            return;
        // Moves only when a state is published, so TellsMore compares with what was last sent, not
        // with the previous tick.
        last_ = state;
        server_.Publish(state);
        mqtt_.Publish(state);
    }

    int Begin() override {
        QString error;
        if (!server_.Start(error)) {
            console::Err(error);
            return kFailed;
        }
        const RemoteConfig& config = server_.Config();
        const QString scheme =
            config.tlsCert.isEmpty() ? QStringLiteral("http") : QStringLiteral("https");
        // An IPv6 address is put in brackets, so that its own colons are not mistaken for the one
        // before the port: ::1 becomes [::1].
        const QString host = config.address.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(config.address.toString())
                                 : config.address.toString();
        console::Err(QStringLiteral("serving %1://%2:%3/").arg(scheme, host).arg(server_.Port()));
        return 0;
    }

    // A unit silent at the end is what the page showed; the run itself went well.
    bool SilentUnitFails() const override { return false; }

private:
    // The request is told before the write, so it leaves a line whatever the unit does. A failed
    // write is told but not repeated, since Take has already removed the request from the queue.
    void Stop(const QString& address) {
        console::Err(
            QCoreApplication::translate("ServeCommand", "Остановлено удалённо с %1").arg(address));
        if (link_.WriteState(Countdown::kStopValue, Countdown::kStopMask))
            stopSent_ = true;
        else
            console::Err(QStringLiteral("Error Write to block"));
    }

    Document& doc_;
    BlockLink& link_;
    RemoteServer& server_;
    StopRequests& stops_;
    std::vector<RemoteParameter> parameters_;
    ServeMqtt& mqtt_;
    RemoteState last_;
    // Set by a stop write that succeeded, cleared by the first built state whose status is not
    // "stopping".
    bool stopSent_ = false;
};

// An empty result means the reason is already on stderr; RunServe then only returns its usage
// status.
std::optional<RemoteConfig> ConfigOf(const CtlArguments& a) {
    RemoteConfig config;
    config.address = QHostAddress(a.httpAddress);
    config.port = static_cast<quint16>(a.httpPort);
    config.allowedHosts = a.allowedHosts;
    config.tlsCert = a.tlsCert;
    config.tlsKey = a.tlsKey;
    if (!a.tokenFile.isEmpty()) {
        QString error;
        if (!remote_token::Load(a.tokenFile, config.token, error)) {
            console::Err(error);
            return std::nullopt;
        }
    }
    // Comes last because it judges the whole configuration, the loaded token included.
    if (const QString problem = RemoteConfigProblem(config); !problem.isEmpty()) {
        console::Err(problem);
        return std::nullopt;
    }
    return config;
}

}  // namespace

int RunServe(const CtlArguments& arguments, Document& doc, BlockLink& link, SettingsStore& store,
             const QString& device) {
    const std::optional<RemoteConfig> config = ConfigOf(arguments);
    if (!config)
        return kUsage;
    // Every option and file is checked before the HTTP port opens.
    ServeMqtt mqtt(arguments, store, link);
    if (const int status = mqtt.Start(); status != 0)
        return status;
    // Declared before the server, whose callback refers to it, and therefore destroyed after it.
    StopRequests stops;
    RemoteServer server(*config, [&stops](const QString& address) { stops.Add(address); });
    ParamTable table;
    LoadParams(store, table);
    GraphTable graphs;
    LoadGraphs(store, graphs);
    ServeHooks hooks(doc, link, server, stops, RemoteParameters(table, graphs, ReadColors(store)),
                     mqtt);
    return RunMonitor(arguments, doc, link, store, device, &hooks);
}

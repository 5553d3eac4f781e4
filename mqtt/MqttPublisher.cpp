/*
 * Runs one MQTT client on two threads that share Impl under a single mutex. Start configures the
 * client and launches both; the network thread connects, runs the client's loop and retries, while
 * the dispatch thread sends. Publish puts a state in the queue and notes in `device` what should
 * be announced; the dispatcher compares that with `announced`, sends discovery configs when they
 * differ, then empties the queue. A new connection clears `announced`, so the configs go out
 * again. Stop sends "offline" while the client still runs, then sets `stopping`, joins both
 * threads and only then destroys the client.
 */
#include "mqtt/MqttPublisher.h"

#include "mqtt/MqttDiscovery.h"
#include "mqtt/MqttSampleQueue.h"
#include "mqtt/MqttTopics.h"
#include "platform/BlockedStopSignals.h"
#include "platform/FileIo.h"

#include <QFile>

#include <mosquitto.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// How long one turn of the client's loop may wait for the socket.
constexpr int kLoopTimeoutMs = 500;
// How long Stop waits for the broker to take the "offline".
constexpr auto kOfflineWait = std::chrono::seconds(2);

// mosquitto_lib_init has to run before the library's other calls and is not meant to run
// concurrently, so publishers started from several threads share one call.
void InitLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// The library ends its answers with a full stop ("Connection Refused: not authorised."); these
// words are set into a longer message, so the stop goes.
QString WithoutFinalDot(const char* text) {
    QString words = QString::fromUtf8(text);
    if (words.endsWith(QLatin1Char('.')))
        words.chop(1);
    return words;
}

}  // namespace

struct MqttPublisher::Impl {
    explicit Impl(const MqttConfig& config) : config(config), queue(config.queueCapacity) {}

    // A reference to the publisher's own config_, which therefore has to outlive this object and
    // both threads.
    const MqttConfig& config;
    mosquitto* client = nullptr;

    // Guards the fields from `stopping` to `offlineTaken`. It is not recursive and the client's
    // callbacks take it, so library calls that can run a callback are made with it released.
    mutable std::mutex mutex;
    // Shared by three waits: the dispatcher's, the pause between attempts and Stop's. notify_one
    // could wake the wrong one, hence notify_all throughout.
    std::condition_variable wake;
    bool stopping = false;
    // Gates the sending. It can turn false before status.connected does: a failed publish or
    // OnDisconnect clears it at once, while the status waits for RunNetwork to give the reason.
    bool connected = false;
    MqttSampleQueue queue;
    long long unsendable = 0;                   // states the client refused for good
    std::optional<MqttAnnouncement> device;     // what the latest state and firmware tell
    std::optional<MqttAnnouncement> announced;  // what the broker was told since connecting
    QString firmware;
    MqttStatus status;
    QString tlsError;  // the client's last words on a failed TLS handshake
    QString refusal;   // the broker's answer when it refused this attempt
    bool connectedThisAttempt = false;
    std::optional<int> offlineMid;
    bool offlineTaken = false;

    std::thread network;
    std::thread dispatch;

    QString Broker() const { return MqttBrokerText(config); }

    // Under the lock.
    void SetState(bool isConnected, const QString& problem, int retrySeconds = 0) {
        // A change of retrySeconds alone does not count, so repeated attempts that fail in the
        // same way leave `changes` as it was.
        if (status.connected != isConnected || status.problem != problem)
            ++status.changes;
        connected = isConnected;
        status.connected = isConnected;
        status.problem = problem;
        status.retrySeconds = retrySeconds;
        wake.notify_all();
    }

    static void OnConnect(mosquitto* client, void* self, int rc) {
        static_cast<Impl*>(self)->Connected(client, rc);
    }
    // Only stops the sending. The client's loop then returns to RunNetwork, which reports the
    // problem through SetState.
    static void OnDisconnect(mosquitto*, void* self, int) {
        Impl& d = *static_cast<Impl*>(self);
        const std::lock_guard lock(d.mutex);
        d.connected = false;
    }
    static void OnPublish(mosquitto*, void* self, int mid) {
        Impl& d = *static_cast<Impl*>(self);
        const std::lock_guard lock(d.mutex);
        // Other acknowledged messages come here too; only the mid that Stop stored ends its wait.
        if (d.offlineMid && *d.offlineMid == mid) {
            d.offlineTaken = true;
            d.wake.notify_all();
        }
    }
    static void OnLog(mosquitto*, void* self, int level, const char* text) {
        if (level != MOSQ_LOG_ERR || std::strncmp(text, "OpenSSL Error", 13) != 0)
            return;
        Impl& d = *static_cast<Impl*>(self);
        const std::lock_guard lock(d.mutex);
        // "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify failed":
        // the reason is the last part.
        const QString line = QString::fromUtf8(text);
        d.tlsError = line.mid(line.lastIndexOf(QLatin1Char(':')) + 1).trimmed();
    }

    // Runs inside mosquitto_loop on the network thread, which has released the lock by then.
    void Connected(mosquitto* c, int rc) {
        if (rc != 0) {
            const std::lock_guard lock(mutex);
            refusal = QStringLiteral("%1 refused the connection: %2")
                          .arg(Broker(), WithoutFinalDot(mosquitto_connack_string(rc)));
            return;
        }
        // "online" is handed over before SetState lets the dispatcher run, so it precedes this
        // connection's configs and states. It is retained, replacing an "offline" left on the
        // topic.
        const QByteArray topic = mqtt_topics::Availability(config.unitId);
        mosquitto_publish(c, nullptr, topic.constData(), int(std::strlen(mqtt_topics::kOnline)),
                          mqtt_topics::kOnline, 1, true);
        const std::lock_guard lock(mutex);
        // With nothing announced, Due holds as soon as `device` is known, even with an empty
        // queue.
        announced.reset();
        connectedThisAttempt = true;
        SetState(true, QString());
    }

    // Why an attempt or a connection ended. Under the lock.
    QString Problem(int rc, int err) const {
        // Ordered from the most specific cause to the least: a refusal or a TLS error also ends
        // the loop with a code of its own, which would say less. `err` counts only for
        // MOSQ_ERR_ERRNO.
        if (!refusal.isEmpty())
            return refusal;
        if (rc == MOSQ_ERR_TLS || !tlsError.isEmpty())
            return QStringLiteral("TLS with %1 failed: %2")
                .arg(Broker(), tlsError.isEmpty() ? QStringLiteral("handshake failed") : tlsError);
        if (connectedThisAttempt)
            return QStringLiteral("lost the connection to %1").arg(Broker());
        if (rc == MOSQ_ERR_ERRNO)
            return QStringLiteral("cannot reach %1: %2").arg(Broker(), file_io::ErrorText(err));
        if (rc == MOSQ_ERR_EAI)
            return QStringLiteral("cannot find the host of %1").arg(Broker());
        return QStringLiteral("cannot reach %1: %2")
            .arg(Broker(), QString::fromUtf8(mosquitto_strerror(rc)));
    }

    // Connects, runs the client's loop while connected and tries again after
    // a growing wait; the wait starts over after a connection was made.
    void RunNetwork() {
        const QByteArray host = config.host.toUtf8();
        int wait = config.firstRetrySeconds;
        bool first = true;
        std::unique_lock lock(mutex);
        while (!stopping) {
            refusal.clear();
            tlsError.clear();
            connectedThisAttempt = false;
            lock.unlock();
            // The first call gives the client its host, port and keepalive; the reconnect call
            // uses them again.
            int rc = first ? mosquitto_connect_async(client, host.constData(), config.port,
                                                     config.keepAliveSeconds)
                           : mosquitto_reconnect_async(client);
            first = false;
            // Each turn lasts at most about kLoopTimeoutMs when nothing arrives, which bounds how
            // late `stopping` is seen. An error code from the loop ends the connection.
            while (rc == MOSQ_ERR_SUCCESS && !Stopping())
                rc = mosquitto_loop(client, kLoopTimeoutMs, 1);
            // Read before the lock is taken, since later calls may overwrite errno.
            const int err = errno;
            lock.lock();
            if (stopping)
                break;
            if (connectedThisAttempt)
                wait = config.firstRetrySeconds;
            SetState(false, Problem(rc, err), wait);
            // The predicate looks at `stopping` alone, so a wake-up meant for the dispatcher does
            // not shorten the pause.
            wake.wait_for(lock, std::chrono::seconds(wait), [this] { return stopping; });
            // With a first wait of 5 and a longest of 60, failures in a row wait 5, 10, 20, 40, 60
            // and then 60 seconds. The status shows the wait before it is doubled.
            wait = std::min(wait * 2, config.longestRetrySeconds);
        }
    }

    bool Stopping() const {
        const std::lock_guard lock(mutex);
        return stopping;
    }

    bool Due() const { return connected && (!queue.Empty() || (device && announced != device)); }

    // Announces the unit when what it is changed or a connection is new, then
    // sends the queued states in order.
    void RunDispatch() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || Due(); });
            if (stopping)
                return;
            // The announcement goes ahead of queued states: these are not retained, so one sent
            // first would not be repeated for a sensor created after it.
            if (device && announced != device) {
                // Publish or SetFirmware may change `device` while the lock is released. Recording
                // this copy, not `device`, as announced makes a later change show up as a
                // difference on the next turn.
                const MqttAnnouncement now = *device;
                lock.unlock();
                const int sent = SendAll(DiscoveryMessages(now));
                lock.lock();
                if (sent == MOSQ_ERR_SUCCESS)
                    announced = now;
                else if (sent == MOSQ_ERR_NO_CONN)
                    connected = false;
                else
                    announced = now;  // what cannot be sent is not tried again for ever
                continue;
            }
            std::optional<RemoteState> state = queue.Pop();
            if (!state)
                continue;
            lock.unlock();
            const QByteArray topic = mqtt_topics::State(config.unitId);
            const QByteArray json = RemoteStateJson(*state);
            const int rc = mosquitto_publish(client, nullptr, topic.constData(), int(json.size()),
                                             json.constData(), 0, false);
            lock.lock();
            // QoS 0 brings no acknowledgement, so success means that the client accepted the
            // message.
            if (rc == MOSQ_ERR_SUCCESS) {
                ++status.published;
            } else if (rc == MOSQ_ERR_NO_CONN) {
                // Back at the front, so that the order of the states survives the reconnection.
                queue.PutBack(std::move(*state));
                connected = false;  // until the client's loop says otherwise
            } else {
                ++unsendable;  // this state can never go; the next ones may
            }
            status.dropped = queue.Dropped() + unsendable;
        }
    }

    // The first failure's code, or MOSQ_ERR_SUCCESS.
    int SendAll(const std::vector<MqttMessage>& messages) {
        for (const MqttMessage& m : messages) {
            const int rc =
                mosquitto_publish(client, nullptr, m.topic.constData(), int(m.payload.size()),
                                  m.payload.constData(), m.qos, m.retained);
            if (rc != MOSQ_ERR_SUCCESS)
                return rc;
        }
        return MOSQ_ERR_SUCCESS;
    }
};

MqttPublisher::MqttPublisher(MqttConfig config) : config_(std::move(config)) {}

MqttPublisher::~MqttPublisher() {
    Stop();
}

bool MqttPublisher::Start(QString& error) {
    error = MqttConfigProblem(config_);
    // A second Start with a running client makes no new one and returns true.
    if (!error.isEmpty() || d_)
        return error.isEmpty();
    if (!config_.caFile.isEmpty() && !file_io::CanRead(config_.caFile)) {
        error = QStringLiteral("%1: cannot read the broker's CA certificate").arg(config_.caFile);
        return false;
    }
    InitLibraryOnce();
    auto d = std::make_unique<Impl>(config_);
    // A broker drops the older of two clients with the same id, so two publishers must not share a
    // unit id.
    const QByteArray clientId = "korvel-" + config_.unitId.toUtf8();
    // The Impl pointer comes back to the callbacks as `self`. Moving the unique_ptr into d_ later
    // does not move the object, so it stays valid.
    d->client = mosquitto_new(clientId.constData(), true, d.get());
    if (!d->client) {
        error = QStringLiteral("cannot make an MQTT client");
        return false;
    }
    // Tells the library that its calls come from several threads although the loop is run here and
    // not by mosquitto_loop_start.
    mosquitto_threaded_set(d->client, true);
    // Each state goes out at once, not held back to fill a segment.
    mosquitto_int_option(d->client, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_callback_set(d->client, &Impl::OnConnect);
    mosquitto_disconnect_callback_set(d->client, &Impl::OnDisconnect);
    mosquitto_publish_callback_set(d->client, &Impl::OnPublish);
    mosquitto_log_callback_set(d->client, &Impl::OnLog);
    // The will travels in the CONNECT packet, so it is set before the network thread starts.
    const QByteArray will = mqtt_topics::Availability(config_.unitId);
    int rc =
        mosquitto_will_set(d->client, will.constData(), int(std::strlen(mqtt_topics::kOffline)),
                           mqtt_topics::kOffline, 1, true);
    if (rc == MOSQ_ERR_SUCCESS && !config_.user.isEmpty())
        rc = mosquitto_username_pw_set(d->client, config_.user.toUtf8().constData(),
                                       config_.password.constData());
    if (rc == MOSQ_ERR_SUCCESS && !config_.caFile.isEmpty())
        rc = mosquitto_tls_set(d->client, QFile::encodeName(config_.caFile).constData(), nullptr,
                               nullptr, nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
        error = QStringLiteral("cannot set up the MQTT client: %1")
                    .arg(QString::fromUtf8(mosquitto_strerror(rc)));
        // Impl does not own the client: each path that gives it up destroys it by hand.
        mosquitto_destroy(d->client);
        return false;
    }
    // The threads reach their Impl through d_, so it is set before they start.
    d_ = std::move(d);
    // In scope while both threads are created, because a new thread inherits its creator's signal
    // mask.
    const BlockedStopSignals blocked;
    d_->network = std::thread([this] { d_->RunNetwork(); });
    d_->dispatch = std::thread([this] { d_->RunDispatch(); });
    return true;
}

void MqttPublisher::Publish(const RemoteState& state) {
    if (!d_)
        return;
    const std::lock_guard lock(d_->mutex);
    d_->queue.Push(state);
    d_->status.dropped = d_->queue.Dropped() + d_->unsendable;
    // Replaced only when the parameters differ, so ordinary samples cause no new discovery
    // configs. The stored firmware is carried over, even if it arrived before the first state.
    if (!d_->device || !d_->device->Announces(state.values))
        d_->device = MqttAnnouncement{config_.unitId, state.values, d_->firmware};
    // While the broker is away the dispatcher has nothing to do: it is not woken.
    if (d_->connected)
        d_->wake.notify_all();
}

void MqttPublisher::SetFirmware(const QString& version) {
    if (!d_)
        return;
    const std::lock_guard lock(d_->mutex);
    d_->firmware = version;
    // Without a state yet there is no device to change; Publish picks the version up from
    // d_->firmware.
    if (d_->device)
        d_->device->firmware = version;
    d_->wake.notify_all();
}

MqttStatus MqttPublisher::Status() const {
    if (!d_)
        return {};
    const std::lock_guard lock(d_->mutex);
    return d_->status;
}

void MqttPublisher::Stop() {
    if (!d_)
        return;
    {
        std::unique_lock lock(d_->mutex);
        // A clean disconnect makes the broker discard the last will, so "offline" has to be
        // published here. It uses QoS 1 because its acknowledgement is what the wait below looks
        // for.
        if (d_->connected) {
            const QByteArray topic = mqtt_topics::Availability(config_.unitId);
            int mid = 0;
            lock.unlock();
            const int rc = mosquitto_publish(d_->client, &mid, topic.constData(),
                                             int(std::strlen(mqtt_topics::kOffline)),
                                             mqtt_topics::kOffline, 1, true);
            lock.lock();
            if (rc == MOSQ_ERR_SUCCESS) {
                d_->offlineMid = mid;
                d_->wake.wait_for(lock, kOfflineWait,
                                  [this] { return d_->offlineTaken || !d_->connected; });
            }
        }
        // Set before the disconnect, so that RunNetwork takes the end of its loop for a stop and
        // does not reconnect.
        d_->stopping = true;
        d_->wake.notify_all();
    }
    mosquitto_disconnect(d_->client);
    d_->dispatch.join();
    d_->network.join();
    // Both threads use the client until they are joined.
    mosquitto_destroy(d_->client);
    d_.reset();
}

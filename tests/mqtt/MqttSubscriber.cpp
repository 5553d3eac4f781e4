/*
 * Runs a libmosquitto client whose network thread collects incoming messages for other threads to
 * read. The constructor creates the client and registers the callbacks; Subscribe then connects,
 * sends the subscriptions, starts the thread and waits. From there the callbacks fill the message
 * list and the acknowledgement count, which sit in Impl under one mutex.
 */
#include "tests/mqtt/MqttSubscriber.h"

#include <QFile>

#include <mosquitto.h>

#include <condition_variable>
#include <mutex>

struct MqttSubscriber::Impl {
    mosquitto* client = nullptr;
    mutable std::mutex mutex;
    std::condition_variable granted;
    int subscriptions = 0;
    QList<MqttReceived> messages;
    std::function<void(const MqttReceived&)> handler;

    static void OnMessage(mosquitto*, void* self, const mosquitto_message* m) {
        Impl& d = *static_cast<Impl*>(self);
        // The bytes are copied because libmosquitto frees the message after the callback, and the
        // time is taken before the lock so that waiting for it does not shift the stamp.
        MqttReceived received{QByteArray(m->topic),
                              QByteArray(static_cast<const char*>(m->payload), m->payloadlen),
                              m->retain, std::chrono::steady_clock::now()};
        const std::lock_guard lock(d.mutex);
        // The handler runs with the mutex held, so it must not call Messages, Latest or OnMessage,
        // which lock the same non-recursive mutex.
        if (d.handler)
            d.handler(received);
        d.messages << received;
    }
    static void OnSubscribe(mosquitto*, void* self, int, int, const int*) {
        Impl& d = *static_cast<Impl*>(self);
        const std::lock_guard lock(d.mutex);
        ++d.subscriptions;
        d.granted.notify_all();
    }
};

MqttSubscriber::MqttSubscriber() : d_(std::make_unique<Impl>()) {
    mosquitto_lib_init();
    // A null id lets the library generate one, which it accepts only with a clean session. The
    // Impl pointer comes back as `self` in the callbacks.
    d_->client = mosquitto_new(nullptr, true, d_.get());
    mosquitto_message_callback_set(d_->client, &Impl::OnMessage);
    mosquitto_subscribe_callback_set(d_->client, &Impl::OnSubscribe);
}

MqttSubscriber::~MqttSubscriber() {
    mosquitto_disconnect(d_->client);
    // The thread has to end before the client and then Impl are destroyed, because its callbacks
    // write into Impl.
    mosquitto_loop_stop(d_->client, true);
    mosquitto_destroy(d_->client);
}

bool MqttSubscriber::Subscribe(quint16 port, const QList<QByteArray>& topics, const QString& caFile,
                               const QString& user, const QString& password) {
    if (!caFile.isEmpty() &&
        mosquitto_tls_set(d_->client, QFile::encodeName(caFile).constData(), nullptr, nullptr,
                          nullptr, nullptr) != MOSQ_ERR_SUCCESS)
        return false;
    if (!user.isEmpty())
        mosquitto_username_pw_set(d_->client, user.toUtf8().constData(),
                                  password.toUtf8().constData());
    if (mosquitto_connect(d_->client, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS)
        return false;
    for (const QByteArray& topic : topics) {
        if (mosquitto_subscribe(d_->client, nullptr, topic.constData(), 1) != MOSQ_ERR_SUCCESS)
            return false;
    }
    if (mosquitto_loop_start(d_->client) != MOSQ_ERR_SUCCESS)
        return false;
    // Acknowledgements may arrive before this wait begins; the predicate is tested first, so an
    // early one still counts. With no topics it holds at once.
    std::unique_lock lock(d_->mutex);
    return d_->granted.wait_for(lock, std::chrono::seconds(10),
                                [&] { return d_->subscriptions == topics.size(); });
}

QList<MqttReceived> MqttSubscriber::Messages() const {
    const std::lock_guard lock(d_->mutex);
    return d_->messages;
}

std::optional<MqttReceived> MqttSubscriber::Latest(const QByteArray& topic) const {
    const std::lock_guard lock(d_->mutex);
    for (auto m = d_->messages.crbegin(); m != d_->messages.crend(); ++m) {
        if (m->topic == topic)
            return *m;
    }
    return std::nullopt;
}

void MqttSubscriber::OnMessage(std::function<void(const MqttReceived&)> handler) {
    const std::lock_guard lock(d_->mutex);
    d_->handler = std::move(handler);
}

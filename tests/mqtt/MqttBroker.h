#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real mosquitto broker on 127.0.0.1 for the tests and benchmarks, on a free
// port that it keeps across a restart, with a configuration written for it.
class MqttBroker {
public:
    struct Tls {
        QString caFile;
        QString certFile;
        QString keyFile;
    };

    MqttBroker();
    ~MqttBroker();

    MqttBroker(const MqttBroker&) = delete;
    MqttBroker& operator=(const MqttBroker&) = delete;

    // The broker's program, or empty when it is not installed.
    static QString Program();

    // Only `user` with `password` may connect (mosquitto_passwd makes the file).
    bool RequirePassword(const QString& user, const QString& password);
    // Serves TLS only, with this certificate and key.
    void UseTls(const Tls& tls) { tls_ = tls; }

    // Starts the broker and waits until it accepts connections.
    bool Start();
    // Ends it (SIGTERM) and waits until it is gone.
    void Stop();
    quint16 Port() const { return port_; }
    QString Output();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString passwordFile_;
    Tls tls_;
    QString output_;
};

#pragma once

#include <QByteArray>
#include <QString>

// Where and how the MQTT publisher reaches its broker.
struct MqttConfig {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 1883;
    QString user;         // empty: no user name and no password
    QByteArray password;  // read from an owner-only file; never logged
    QString caFile;       // set: TLS, the broker's certificate checked against it
    QString unitId;       // the topics' <unit>; see MqttUnitId.h
    // Samples kept while the broker is away; the oldest go first, counted.
    int queueCapacity = 1000;
    int keepAliveSeconds = 30;
    // The wait before the first new attempt after a failed or lost
    // connection; each further failure doubles it up to the longest.
    int firstRetrySeconds = 1;
    int longestRetrySeconds = 60;
};

// Why `config` cannot be used, or empty.
QString MqttConfigProblem(const MqttConfig& config);

// "HOST:PORT", with brackets around an IPv6 address.
QString MqttBrokerText(const MqttConfig& config);
// Reads "HOST:PORT" or "[IPV6]:PORT" (port 1..65535, a host without spaces
// or slashes); false, with `host` and `port` untouched, for anything else.
bool ParseMqttBroker(const QString& text, QString& host, quint16& port);

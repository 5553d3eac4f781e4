#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

class CommandLine;

// What korvelctl serve is told about publishing on an MQTT broker.
struct MqttArguments {
    QString host;  // empty: no MQTT
    int port = 0;
    QString user;
    QString passwordFile;
    QString caFile;
    QString unitId;  // empty: made from the host name and the serial device
    int queue = 1000;

    bool Enabled() const { return !host.isEmpty(); }
};

// The options of serve that concern MQTT.
struct MqttOptions {
    QCommandLineOption mqtt{QStringLiteral("mqtt"),
                            QStringLiteral("also publish on the MQTT broker at HOST:PORT, with "
                                           "Home Assistant's discovery"),
                            QStringLiteral("HOST:PORT")};
    QCommandLineOption user{QStringLiteral("mqtt-user"),
                            QStringLiteral("the user name at the broker (with "
                                           "--mqtt-password-file)"),
                            QStringLiteral("USER")};
    QCommandLineOption passwordFile{QStringLiteral("mqtt-password-file"),
                                    QStringLiteral("the password on the first line of a file "
                                                   "only its owner can read"),
                                    QStringLiteral("FILE")};
    QCommandLineOption ca{QStringLiteral("mqtt-ca"),
                          QStringLiteral("PEM certificate of the CA that signed the broker's: "
                                         "connect with TLS and check the broker"),
                          QStringLiteral("FILE")};
    QCommandLineOption unitId{QStringLiteral("unit-id"),
                              QStringLiteral("the unit's id in the topics, korvel/ID/...; "
                                             "Latin letters, digits, - and _ (default: the "
                                             "host name and the serial device)"),
                              QStringLiteral("ID")};
    QCommandLineOption queue{QStringLiteral("mqtt-queue"),
                             QStringLiteral("samples kept while the broker is away (default "
                                            "1000); older ones are dropped and counted"),
                             QStringLiteral("N")};

    QList<QCommandLineOption> All() const { return {mqtt, user, passwordFile, ca, unitId, queue}; }
};

// Takes the MQTT options of serve; a usage error's text, or empty.
QString TakeMqttArguments(const CommandLine& line, const MqttOptions& options, MqttArguments& a);

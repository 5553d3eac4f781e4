/*
 * Holds the MQTT side of the serve command line: one struct declares the options for Qt's parser,
 * the other carries their values once read. TakeMqttArguments goes from the first to the second
 * and hands back an error text, empty on success. The host decides the rest: while it is empty,
 * Enabled() is false and ServeMqtt::Start returns before it looks at another field.
 */
#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>

class CommandLine;

// What korvelctl serve is told about publishing on an MQTT broker.
struct MqttArguments {
    QString host;  // empty: no MQTT
    // Kept as int but narrowed to quint16 in ServeMqtt::Start, so it must already fit 16 bits:
    // 65537 would come out as 1.
    int port = 0;
    QString user;
    // The path, not the password itself; the file is read in ServeMqtt::Start.
    QString passwordFile;
    QString caFile;
    QString unitId;  // empty: made from the host name and the serial device
    // Becomes the publisher's queueCapacity. The help text of --mqtt-queue names the same 1000, so
    // the two change together.
    int queue = 1000;

    bool Enabled() const { return !host.isEmpty(); }
};

// The options of serve that concern MQTT.
struct MqttOptions {
    QCommandLineOption mqtt{
        QStringLiteral("mqtt"),
        QCoreApplication::translate(
            "korvelctl",
            "публиковать также на брокере MQTT на HOST:PORT, с обнаружением Home Assistant"),
        QStringLiteral("HOST:PORT")};
    QCommandLineOption user{
        QStringLiteral("mqtt-user"),
        QCoreApplication::translate("korvelctl",
                                    "имя пользователя на брокере (с --mqtt-password-file)"),
        QStringLiteral("USER")};
    QCommandLineOption passwordFile{
        QStringLiteral("mqtt-password-file"),
        QCoreApplication::translate(
            "korvelctl", "пароль в первой строке файла, который может читать только владелец"),
        QStringLiteral("FILE")};
    QCommandLineOption ca{
        QStringLiteral("mqtt-ca"),
        QCoreApplication::translate("korvelctl",
                                    "сертификат PEM центра, подписавшего сертификат брокера: "
                                    "соединяться по TLS и проверять брокера"),
        QStringLiteral("FILE")};
    QCommandLineOption unitId{QStringLiteral("unit-id"),
                              QCoreApplication::translate(
                                  "korvelctl",
                                  "идентификатор блока в темах, korvel/ID/...; латинские буквы, "
                                  "цифры, - и _ (по умолчанию: имя хоста и последовательный порт)"),
                              QStringLiteral("ID")};
    QCommandLineOption queue{
        QStringLiteral("mqtt-queue"),
        QCoreApplication::translate("korvelctl",
                                    "отсчёты, хранимые, пока брокер недоступен (по умолчанию "
                                    "1000); более старые отбрасываются и считаются"),
        QStringLiteral("N")};

    // An option added above must join this list too, or a parser filled from it will not know the
    // option.
    QList<QCommandLineOption> All() const { return {mqtt, user, passwordFile, ca, unitId, queue}; }
};

// Takes the MQTT options of serve; a usage error's text, or empty.
QString TakeMqttArguments(const CommandLine& line, const MqttOptions& options, MqttArguments& a);

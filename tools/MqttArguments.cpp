/*
 * Checks the MQTT options of a command line and copies them into MqttArguments, stopping at the
 * first problem. The returned text is the error, and an empty one means success. Fields may
 * already be filled when an error comes back, so the text has to be looked at first.
 */
#include "tools/MqttArguments.h"

#include "mqtt/MqttConfig.h"
#include "mqtt/MqttUnitId.h"
#include "platform/CommandLine.h"

#include <QCoreApplication>

#include <optional>

namespace {

constexpr int kMaxQueue = 1000000;

// Gives no value for text that is not a decimal integer, that overflows int or that lies outside
// the inclusive range.
std::optional<int> Number(const QString& text, int min, int max) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

QString TakeBroker(const QString& text, MqttArguments& a) {
    QString host;
    quint16 port = 0;
    // Parsed into locals, so a refused broker leaves `a` as it was.
    if (!ParseMqttBroker(text, host, port))
        return QCoreApplication::translate(
            "korvelctl", "--mqtt требует HOST:PORT, например 127.0.0.1:1883 или broker.lan:8883");
    a.host = host;
    a.port = port;
    return {};
}

}  // namespace

QString TakeMqttArguments(const CommandLine& line, const MqttOptions& options, MqttArguments& a) {
    if (!line.IsSet(options.mqtt)) {
        // Without --mqtt the other options would have no effect, so --mqtt-queue alone, say, is an
        // error rather than ignored.
        for (const QCommandLineOption& option : options.All()) {
            if (line.IsSet(option))
                return QCoreApplication::translate("korvelctl", "--%1 требует --mqtt HOST:PORT")
                    .arg(option.names().constFirst());
        }
        return {};
    }
    if (const QString error = TakeBroker(line.Value(options.mqtt), a); !error.isEmpty())
        return error;
    a.user = line.Value(options.user);
    a.passwordFile = line.Value(options.passwordFile);
    // Unequal emptiness means that just one of the two was given; both or neither pass.
    if (a.user.isEmpty() != a.passwordFile.isEmpty())
        return QCoreApplication::translate("korvelctl",
                                           "--mqtt-user и --mqtt-password-file задаются вместе");
    a.caFile = line.Value(options.ca);
    if (line.IsSet(options.ca) && a.caFile.isEmpty())
        return QCoreApplication::translate("korvelctl", "--mqtt-ca требует имя файла");
    if (line.IsSet(options.unitId)) {
        a.unitId = line.Value(options.unitId);
        if (!mqtt_unit_id::IsValid(a.unitId))
            return QStringLiteral("--unit-id: ") + mqtt_unit_id::Rule();
    }
    if (line.IsSet(options.queue)) {
        const std::optional<int> queue = Number(line.Value(options.queue), 1, kMaxQueue);
        if (!queue)
            return QCoreApplication::translate("korvelctl",
                                               "--mqtt-queue должно быть целым числом от 1 до %1")
                .arg(kMaxQueue);
        // Without --mqtt-queue the value already in `a` stays.
        a.queue = *queue;
    }
    return {};
}

/*
 * Checks the MQTT settings and converts the broker address to and from text. MqttConfigProblem
 * returns the first problem it meets, and an empty string if there is none.
 */
#include "mqtt/MqttConfig.h"

#include "mqtt/MqttUnitId.h"

QString MqttConfigProblem(const MqttConfig& config) {
    if (config.host.isEmpty() || config.port == 0)
        return QStringLiteral("the MQTT broker needs a host and a port from 1 to 65535");
    if (!mqtt_unit_id::IsValid(config.unitId))
        return mqtt_unit_id::Rule();
    if (config.user.isEmpty() != config.password.isEmpty())
        return QStringLiteral("the MQTT user and the password go together");
    if (config.queueCapacity < 1 || config.firstRetrySeconds < 1 ||
        config.longestRetrySeconds < config.firstRetrySeconds || config.keepAliveSeconds < 5)
        return QStringLiteral("the MQTT queue and retry settings are out of range");
    return {};
}

QString MqttBrokerText(const MqttConfig& config) {
    // A colon in the host marks an IPv6 address, so ::1 with port 1883 becomes [::1]:1883.
    const QString host = config.host.contains(QLatin1Char(':'))
                             ? QStringLiteral("[%1]").arg(config.host)
                             : config.host;
    return QStringLiteral("%1:%2").arg(host).arg(config.port);
}

bool ParseMqttBroker(const QString& text, QString& host, quint16& port) {
    // The last colon precedes the port, as an IPv6 host has colons of its own.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    bool ok = false;
    const int number = text.mid(colon + 1).toInt(&ok, 10);
    if (!ok || number < 1 || number > 65535)
        return false;
    QString name = text.left(colon);
    const bool bracketed = name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'));
    if (bracketed)
        name = name.mid(1, name.size() - 2);
    // Without brackets, ::1:1883 is refused, since its port cannot be told from the address.
    if (name.isEmpty() || name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('/')) ||
        (name.contains(QLatin1Char(':')) && !bracketed))
        return false;
    // Assigned only after every check, so a refusal changes neither output.
    host = name;
    port = static_cast<quint16>(number);
    return true;
}

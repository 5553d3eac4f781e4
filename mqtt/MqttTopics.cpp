/*
 * Builds topic and entity names by plain joining, so the unit id must already be valid. Component
 * "sensor", unit "lab" and key "t1" give homeassistant/sensor/korvel_lab_t1/config.
 */
#include "mqtt/MqttTopics.h"

namespace mqtt_topics {

QByteArray State(const QString& unitId) {
    return "korvel/" + unitId.toUtf8() + "/state";
}

QByteArray Availability(const QString& unitId) {
    return "korvel/" + unitId.toUtf8() + "/availability";
}

QString EntityId(const QString& unitId, const QString& key) {
    return QStringLiteral("korvel_%1_%2").arg(unitId, key);
}

QByteArray Discovery(const char* component, const QString& unitId, const QString& key) {
    return QByteArray("homeassistant/") + component + '/' + EntityId(unitId, key).toUtf8() +
           "/config";
}

}  // namespace mqtt_topics

#pragma once

#include <QByteArray>
#include <QString>

// The topics of one unit, under its id (MqttUnitId.h).
namespace mqtt_topics {

// Each sample's state, the JSON of the remote view's state.
QByteArray State(const QString& unitId);
// "online" while connected; "offline" retained as the last will.
QByteArray Availability(const QString& unitId);
inline constexpr char kOnline[] = "online";
inline constexpr char kOffline[] = "offline";

// Home Assistant's discovery topic of one entity of the unit:
// homeassistant/<component>/korvel_<unit>_<key>/config.
QByteArray Discovery(const char* component, const QString& unitId, const QString& key);
// korvel_<unit>_<key>: the entity's id, unique among all units.
QString EntityId(const QString& unitId, const QString& key);

}  // namespace mqtt_topics

/*
 * Builds the MQTT discovery messages that make Home Assistant show the controller as one device
 * with sensors for its parameters, alarms, link and status. DiscoveryMessages goes through the
 * tables below, has a config object built for each entity and wraps it with its topic.
 * EntityObject lays the common base, and the Config functions add what suits the kind. All
 * entities read the same state topic, each picking its part by a template. MqttAnnouncement's
 * comparisons tell whether two announcements would differ.
 */
#include "mqtt/MqttDiscovery.h"

#include "mqtt/MqttTopics.h"
#include "parameters/ParamValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// How Home Assistant should take each of the sixteen parameters, by number;
// the unit is the parameter's own, as the state lists it.
struct SensorKind {
    // Part of the discovery topic and of the entity's id, so changing a key makes a different
    // entity.
    const char* key;
    const char* deviceClass;  // nullptr: none fits
};

// The row's position is the parameter number, so rows must keep their order: row 6 describes
// parameter 6, the tank pressure.
constexpr SensorKind kSensors[kParamCount] = {
    {"time", "duration"},
    {"tank_temperature", "temperature"},
    {"dephlegmator_temperature", "temperature"},
    {"column_temperature", "temperature"},
    {"reserve_temperature", "temperature"},
    {"column_dephlegmator_difference", "temperature"},
    {"tank_pressure", nullptr},
    {"reserve_adc", nullptr},
    {"tank_power", nullptr},
    {"valve_power", nullptr},
    {"output3_power", nullptr},
    {"output4_power", nullptr},
    {"input0", nullptr},
    {"input1", nullptr},
    {"input2", nullptr},
    {"input3", nullptr},
};

// The alarms by the names the state's "alarms" array gives them.
struct AlarmKind {
    // Looked up in the "alarms" array as it stands, so it must match the state's spelling exactly.
    const char16_t* name;
    const char* key;
};

constexpr AlarmKind kAlarms[] = {
    {u"Тб", "alarm_tank"},    {u"Тд", "alarm_dephlegmator"}, {u"Тк", "alarm_column"},
    {u"Тр", "alarm_reserve"}, {u"Л0", "alarm_input0"},       {u"Л1", "alarm_input1"},
    {u"Л2", "alarm_input2"},  {u"Л3", "alarm_input3"},       {u"Дб", "alarm_pressure"},
    {u"А4", "alarm_adc"},
};

// A text as a quoted string inside a template.
QString TemplateString(const QString& text) {
    QString quoted = text;
    // Backslashes go first; done second, this would double the ones added before quotes, and the
    // quote would end the string early. The text it's becomes 'it\'s'.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Every entity repeats this object; the shared identifier is what lets Home Assistant group them
// under one device.
QJsonObject DeviceObject(const MqttAnnouncement& device) {
    QJsonObject object{
        {QStringLiteral("identifiers"), QJsonArray{QStringLiteral("korvel_%1").arg(device.unitId)}},
        {QStringLiteral("name"), QStringLiteral("Korvel %1").arg(device.unitId)},
        {QStringLiteral("model"), QStringLiteral("distillation-column controller")},
    };
    if (!device.firmware.isEmpty())
        object.insert(QStringLiteral("sw_version"), device.firmware);
    return object;
}

QJsonObject EntityObject(const MqttAnnouncement& device, const QString& key, const QString& name,
                         const QString& valueTemplate) {
    // The unit's id is part of the entity id, which keeps the entities of several units apart.
    const QString id = mqtt_topics::EntityId(device.unitId, key);
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("unique_id"), id},
        {QStringLiteral("object_id"), id},
        {QStringLiteral("state_topic"), QString::fromUtf8(mqtt_topics::State(device.unitId))},
        {QStringLiteral("value_template"), valueTemplate},
        {QStringLiteral("availability_topic"),
         QString::fromUtf8(mqtt_topics::Availability(device.unitId))},
        {QStringLiteral("device"), DeviceObject(device)},
    };
}

MqttMessage Retained(QByteArray topic, const QJsonObject& config) {
    // An empty config becomes an empty payload rather than "{}". In MQTT an empty retained message
    // clears the one the broker holds, and Home Assistant then drops the entity.
    return {std::move(topic),
            config.isEmpty() ? QByteArray() : QJsonDocument(config).toJson(QJsonDocument::Compact),
            1, true};
}

// The pointer leads into device.parameters and lasts only as long as that vector is unchanged;
// null means the parameter is not logged.
const RemoteParameter* Logged(const MqttAnnouncement& device, int param) {
    for (const RemoteParameter& p : device.parameters) {
        if (p.param == param)
            return &p;
    }
    return nullptr;
}

QJsonObject SensorConfig(const MqttAnnouncement& device, const SensorKind& kind,
                         const RemoteParameter& parameter) {
    // The parameter's name is both the title and the key into the state's values. Brackets are
    // needed because in Jinja value_json.values would find the dictionary's own method of that
    // name.
    QJsonObject config = EntityObject(
        device, QLatin1String(kind.key), parameter.name,
        QStringLiteral("{{ value_json['values'][%1] }}").arg(TemplateString(parameter.name)));
    config.insert(QStringLiteral("state_class"), QStringLiteral("measurement"));
    if (!parameter.unit.isEmpty())
        config.insert(QStringLiteral("unit_of_measurement"), parameter.unit);
    if (kind.deviceClass)
        config.insert(QStringLiteral("device_class"), QLatin1String(kind.deviceClass));
    return config;
}

QJsonObject AlarmConfig(const MqttAnnouncement& device, const AlarmKind& alarm) {
    const QString name = QString::fromUtf16(alarm.name);
    // The state lists alarms by name, so the template tests for membership and turns it into ON or
    // OFF, the payloads a binary sensor expects by default.
    QJsonObject config =
        EntityObject(device, QLatin1String(alarm.key), QStringLiteral("Авария %1").arg(name),
                     QStringLiteral("{{ 'ON' if %1 in value_json['alarms'] else 'OFF' }}")
                         .arg(TemplateString(name)));
    config.insert(QStringLiteral("device_class"), QStringLiteral("problem"));
    return config;
}

QJsonObject LinkConfig(const MqttAnnouncement& device) {
    QJsonObject config = EntityObject(device, QStringLiteral("link"), QStringLiteral("Связь"),
                                      QStringLiteral("{{ 'ON' if value_json['link'] == 'ok' else "
                                                     "'OFF' }}"));
    config.insert(QStringLiteral("device_class"), QStringLiteral("connectivity"));
    return config;
}

// The status code, the same in every language, for automations to key on.
QJsonObject StatusConfig(const MqttAnnouncement& device) {
    QJsonObject config = EntityObject(device, QStringLiteral("status"), QStringLiteral("Состояние"),
                                      QStringLiteral("{{ value_json['status'] }}"));
    config.insert(QStringLiteral("device_class"), QStringLiteral("enum"));
    // Home Assistant accepts only the listed values from an enum sensor, so a new status code must
    // be added here as well.
    config.insert(QStringLiteral("options"),
                  QJsonArray{QStringLiteral("off"), QStringLiteral("no_link"),
                             QStringLiteral("alarm"), QStringLiteral("stopped"),
                             QStringLiteral("stopping"), QStringLiteral("normal")});
    return config;
}

}  // namespace

bool MqttAnnouncement::operator==(const MqttAnnouncement& other) const {
    return unitId == other.unitId && firmware == other.firmware && Announces(other.parameters);
}

// Compares position by position, so the same parameters in another order count as a change.
// Number, name and unit are all that the discovery messages take from a parameter.
bool MqttAnnouncement::Announces(const std::vector<RemoteParameter>& logged) const {
    if (parameters.size() != logged.size())
        return false;
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        if (parameters[k].param != logged[k].param || parameters[k].name != logged[k].name ||
            parameters[k].unit != logged[k].unit)
            return false;
    }
    return true;
}

std::vector<MqttMessage> DiscoveryMessages(const MqttAnnouncement& device) {
    std::vector<MqttMessage> messages;
    for (int param = 0; param < kParamCount; ++param) {
        const SensorKind& kind = kSensors[param];
        // Every parameter number gets a message, logged or not. If parameter 6 is no longer
        // logged, its topic gets an empty payload, which removes a sensor announced earlier.
        const RemoteParameter* logged = Logged(device, param);
        messages.push_back(
            Retained(mqtt_topics::Discovery("sensor", device.unitId, QLatin1String(kind.key)),
                     logged ? SensorConfig(device, kind, *logged) : QJsonObject()));
    }
    // Alarms, link and status do not depend on the logged parameters and are announced each time.
    for (const AlarmKind& alarm : kAlarms)
        messages.push_back(Retained(
            mqtt_topics::Discovery("binary_sensor", device.unitId, QLatin1String(alarm.key)),
            AlarmConfig(device, alarm)));
    messages.push_back(
        Retained(mqtt_topics::Discovery("binary_sensor", device.unitId, QStringLiteral("link")),
                 LinkConfig(device)));
    messages.push_back(
        Retained(mqtt_topics::Discovery("sensor", device.unitId, QStringLiteral("status")),
                 StatusConfig(device)));
    return messages;
}

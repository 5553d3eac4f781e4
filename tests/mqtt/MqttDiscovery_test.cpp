/*
 * Checks the Home Assistant discovery messages made from an MqttAnnouncement, and the bounded
 * queue of samples, both without a broker. The discovery tests index the messages with ByTopic and
 * parse single payloads with Config, so an expectation names its full topic. The queue test takes
 * one queue through overflow, putting back with room and putting back when full, and each step
 * builds on the state left by the one before.
 */
#include "mqtt/MqttDiscovery.h"
#include "mqtt/MqttSampleQueue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <map>

namespace {

// Of two messages with the same topic the later one stays, so the map comes out smaller than the
// list; the check for doubled topics rests on this.
std::map<QByteArray, MqttMessage> ByTopic(const std::vector<MqttMessage>& messages) {
    std::map<QByteArray, MqttMessage> byTopic;
    for (const MqttMessage& m : messages)
        byTopic[m.topic] = m;
    return byTopic;
}

// An absent topic and an empty payload both give an empty object. Where that difference matters,
// as for the sensor that is not logged, the test looks in the map itself.
QJsonObject Config(const std::map<QByteArray, MqttMessage>& messages, const QByteArray& topic) {
    const auto found = messages.find(topic);
    return found == messages.end() ? QJsonObject()
                                   : QJsonDocument::fromJson(found->second.payload).object();
}

TEST(MqttDiscoveryTest, LoggedParametersGetSensorsAndTheOthersEmptyConfigs) {
    // The stored names appear in the sensor's name and template, while topics and ids carry Latin
    // words for the parameter: number 1 gives tank_temperature and number 6 tank_pressure.
    MqttAnnouncement device{QStringLiteral("col1"),
                            {{1, QStringLiteral("Тбак"), {}, 0.0, QStringLiteral("°C")},
                             {6, QStringLiteral("Д'бак"), {}, 0.0, {}}},
                            QStringLiteral("1.2")};
    const std::vector<MqttMessage> messages = DiscoveryMessages(device);
    const auto byTopic = ByTopic(messages);
    EXPECT_EQ(byTopic.size(), messages.size()) << "a topic twice";
    for (const MqttMessage& m : messages) {
        EXPECT_TRUE(m.retained) << m.topic.constData();
        // Both characters are MQTT wildcards, allowed in subscriptions but not in a topic that is
        // published to.
        EXPECT_FALSE(m.topic.contains('+') || m.topic.contains('#')) << m.topic.constData();
    }

    const QJsonObject tank =
        Config(byTopic, "homeassistant/sensor/korvel_col1_tank_temperature/config");
    EXPECT_EQ(tank["name"].toString(), QStringLiteral("Тбак"));
    EXPECT_EQ(tank["unit_of_measurement"].toString(), QStringLiteral("°C"));
    EXPECT_EQ(tank["device_class"].toString(), QStringLiteral("temperature"));
    EXPECT_EQ(tank["state_topic"].toString(), QStringLiteral("korvel/col1/state"));
    EXPECT_EQ(tank["availability_topic"].toString(), QStringLiteral("korvel/col1/availability"));
    // The key in the template must match the one under "values" in the state message, Cyrillic
    // letters included, or the sensor finds no value.
    EXPECT_EQ(tank["value_template"].toString(),
              QStringLiteral("{{ value_json['values']['Тбак'] }}"));
    EXPECT_EQ(tank["unique_id"].toString(), QStringLiteral("korvel_col1_tank_temperature"));
    EXPECT_EQ(tank["device"].toObject()["sw_version"].toString(), QStringLiteral("1.2"));
    EXPECT_EQ(tank["device"].toObject()["identifiers"].toArray().first().toString(),
              QStringLiteral("korvel_col1"));

    // The status code, for automations that must not depend on the language.
    const QJsonObject status = Config(byTopic, "homeassistant/sensor/korvel_col1_status/config");
    EXPECT_EQ(status["value_template"].toString(), QStringLiteral("{{ value_json['status'] }}"));
    EXPECT_EQ(status["device_class"].toString(), QStringLiteral("enum"));
    EXPECT_TRUE(status["options"].toArray().contains(QStringLiteral("no_link")));

    // A quote in a stored name cannot end the template's string early.
    const QJsonObject pressure =
        Config(byTopic, "homeassistant/sensor/korvel_col1_tank_pressure/config");
    // The doubled backslash is a single one in the payload, so the template reads 'Д\'бак' and the
    // quote stays part of the key.
    EXPECT_EQ(pressure["value_template"].toString(),
              QStringLiteral("{{ value_json['values']['Д\\'бак'] }}"));
    EXPECT_FALSE(pressure.contains("device_class"));

    // Not logged: an empty retained config, which removes the sensor.
    const auto column = byTopic.find("homeassistant/sensor/korvel_col1_column_temperature/config");
    // Must be fatal, because the next line dereferences the iterator.
    ASSERT_NE(column, byTopic.end());
    EXPECT_TRUE(column->second.payload.isEmpty());

    const QJsonObject alarm =
        Config(byTopic, "homeassistant/binary_sensor/korvel_col1_alarm_tank/config");
    EXPECT_EQ(alarm["device_class"].toString(), QStringLiteral("problem"));
    // The alarm is looked up by its short code in the state's list, so it goes back to OFF as soon
    // as a state comes without the code.
    EXPECT_EQ(alarm["value_template"].toString(),
              QStringLiteral("{{ 'ON' if 'Тб' in value_json['alarms'] else 'OFF' }}"));
    const QJsonObject link = Config(byTopic, "homeassistant/binary_sensor/korvel_col1_link/config");
    EXPECT_EQ(link["device_class"].toString(), QStringLiteral("connectivity"));
}

TEST(MqttDiscoveryTest, AnUnknownFirmwareIsLeftOutOfTheDevice) {
    const auto byTopic =
        ByTopic(DiscoveryMessages({QStringLiteral("u"), {{0, "Время", {}, 0, "s"}}, {}}));
    EXPECT_FALSE(
        Config(byTopic, "homeassistant/sensor/korvel_u_time/config")["device"].toObject().contains(
            "sw_version"));
}

TEST(MqttSampleQueueTest, TheOldestGoFirstWhenFullAndAreCounted) {
    // With room for three, pushing 1 to 5 drops 1 and 2 and leaves 3, 4, 5.
    MqttSampleQueue queue(3);
    for (int k = 1; k <= 5; ++k) {
        RemoteState state;
        state.sample = k;
        queue.Push(state);
    }
    EXPECT_EQ(queue.Dropped(), 2);
    std::optional<RemoteState> first = queue.Pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->sample, 3);
    // After 3 was popped the queue holds 4 and 5, so 3 fits again and must come out before them.
    queue.PutBack(*first);  // room again: back in front
    EXPECT_EQ(queue.Pop()->sample, 3);
    RemoteState late;
    late.sample = 6;
    queue.Push(late);
    // Now 4, 5 and 6 fill the queue. Sample 3 is older than all of them, so it is the one given
    // up, and the count goes from 2 to 3.
    queue.PutBack(*first);  // full again: lost and counted
    EXPECT_EQ(queue.Dropped(), 3);
    EXPECT_EQ(queue.Pop()->sample, 4);
    EXPECT_EQ(queue.Pop()->sample, 5);
    EXPECT_EQ(queue.Pop()->sample, 6);
    EXPECT_FALSE(queue.Pop());
}

}  // namespace

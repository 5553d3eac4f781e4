#pragma once

#include "remote/RemoteState.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One message for the broker.
struct MqttMessage {
    QByteArray topic;
    QByteArray payload;
    int qos = 0;
    bool retained = false;
};

// What Home Assistant is told of one unit: its logged parameters and the
// firmware version it reported (empty while unknown).
struct MqttAnnouncement {
    QString unitId;
    std::vector<RemoteParameter> parameters;
    QString firmware;

    bool operator==(const MqttAnnouncement& other) const;
    // Whether these are the parameters announced, by number and name.
    bool Announces(const std::vector<RemoteParameter>& logged) const;
};

// Home Assistant's discovery configs of `announcement`, all retained: a sensor for
// each logged parameter, an empty config (which removes the sensor) for each
// parameter not logged, and binary sensors for each alarm and for the link.
// All read the unit's state topic and follow its availability topic.
std::vector<MqttMessage> DiscoveryMessages(const MqttAnnouncement& announcement);

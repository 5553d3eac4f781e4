#pragma once

#include "model/DataSample.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One logged parameter as the remote view shows it: its stored name and the
// colour of the graph that draws it.
struct RemoteParameter {
    int param = 0;
    QString name;
    QString colour;  // "#rrggbb"
    double value = 0.0;
    QString unit;  // "°C", "%", "s", or empty for a value without one
};

// One lamp of the live status: its short name and its colour.
struct RemoteLamp {
    QString name;
    QString colour;  // "grey", "green", "red", "yellow"
};

// The MQTT publisher's connection, when one publishes beside the server.
struct RemoteMqtt {
    bool connected = false;
    long long dropped = 0;  // samples that never reached the broker
};

// What a remote viewer learns of the monitoring after one period: a copy,
// handed to the server's thread.
struct RemoteState {
    long long sample = 0;  // samples of this run so far; the latest one's number
    bool hasSample = false;
    QDateTime time;
    int seconds = 0;  // the latest sample's time since the run's start
    QString link;     // "ok", "retrying", "paused", "off"
    // What the status is, in words that stay the same in every language:
    // "off", "no_link", "alarm", "stopped", "stopping", "normal".
    QString status;
    QString state;  // the status text
    QStringList alarms;
    std::vector<RemoteLamp> lamps;
    std::vector<RemoteParameter> values;
    std::optional<QString> countdown;  // "HH:MM:SS" while it runs
    bool logOpen = false;
    QString logFile;
    QString logError;  // why the log closed by itself; empty when it did not
    long long pollsFailed = 0;
    DataSample raw{};
    std::optional<RemoteMqtt> mqtt;
};

// Whether `next` tells a viewer more than `last` did: a new sample, or a
// change of the link, of the status or of the log between samples.
bool TellsMore(const RemoteState& next, const RemoteState& last);

// The JSON of `/api/v1/state` and of each event of the stream, on one line.
QByteArray RemoteStateJson(const RemoteState& state);

/*
 * Turns a RemoteState into one JSON object and decides whether a newer state is worth telling. The
 * values appear twice: as an object keyed by name for easy lookup, and as an array that carries
 * their order, colours and units. The sample's raw data, hasSample and the count of failed polls
 * stay out of the JSON.
 */
#include "remote/RemoteState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {

// An absent text becomes an explicit null, so the key is there in either case and a reader can
// tell "none" from an empty text.
QJsonValue OrNull(bool present, const QString& text) {
    return present ? QJsonValue(text) : QJsonValue(QJsonValue::Null);
}

// An array, because QJsonObject sorts its keys and would lose the order of the parameters.
QJsonArray Parameters(const RemoteState& state) {
    QJsonArray parameters;
    for (const RemoteParameter& p : state.values)
        parameters.append(QJsonObject{{QStringLiteral("param"), p.param},
                                      {QStringLiteral("name"), p.name},
                                      {QStringLiteral("colour"), p.colour},
                                      {QStringLiteral("unit"), p.unit},
                                      {QStringLiteral("value"), p.value}});
    return parameters;
}

QJsonArray Lamps(const RemoteState& state) {
    QJsonArray lamps;
    for (const RemoteLamp& lamp : state.lamps)
        lamps.append(QJsonObject{{QStringLiteral("name"), lamp.name},
                                 {QStringLiteral("colour"), lamp.colour}});
    return lamps;
}

// "2026-05-01T14:03:07+03:00": the offset written out, also for UTC.
QString IsoTimeWithOffset(const QDateTime& time) {
    // Taking the absolute value first keeps the minus sign out of both fields. An offset of -12600
    // seconds gives 210 minutes, hence 3 and 30, written "-03:30".
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QByteArray RemoteStateJson(const RemoteState& state) {
    QJsonObject values;
    // Inserting under a name already present replaces its value, so the names must be unique by
    // now; RemoteParameters sees to that.
    for (const RemoteParameter& p : state.values)
        values.insert(p.name, p.value);
    const QJsonObject log{
        {QStringLiteral("open"), state.logOpen},
        {QStringLiteral("file"), OrNull(state.logOpen, state.logFile)},
        {QStringLiteral("error"), OrNull(!state.logError.isEmpty(), state.logError)}};
    QJsonObject object{
        {QStringLiteral("sample"), state.sample},
        {QStringLiteral("time"), IsoTimeWithOffset(state.time)},
        {QStringLiteral("seconds"), state.seconds},
        {QStringLiteral("link"), state.link},
        {QStringLiteral("status"), state.status},
        {QStringLiteral("state"), state.state},
        {QStringLiteral("alarms"), QJsonArray::fromStringList(state.alarms)},
        {QStringLiteral("values"), values},
        {QStringLiteral("countdown"),
         OrNull(state.countdown.has_value(), state.countdown.value_or(QString()))},
        {QStringLiteral("log"), log},
        // For the page: the order, names and colours of the values, and the lamps.
        {QStringLiteral("parameters"), Parameters(state)},
        {QStringLiteral("lamps"), Lamps(state)},
    };
    // Without a publisher the key is left out altogether, unlike the countdown, which is then
    // null.
    if (state.mqtt)
        object.insert(QStringLiteral("mqtt"),
                      QJsonObject{{QStringLiteral("connected"), state.mqtt->connected},
                                  {QStringLiteral("dropped"), state.mqtt->dropped}});
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Samples are compared for inequality, not for growth, so a new run that falls from 500 back to 1
// counts as news. A change of the countdown, the lamps or the MQTT counters alone does not; it
// travels with the next state that is sent.
bool TellsMore(const RemoteState& next, const RemoteState& last) {
    return next.sample != last.sample || next.link != last.link || next.status != last.status ||
           next.state != last.state || next.logOpen != last.logOpen;
}

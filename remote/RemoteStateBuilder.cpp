/*
 * Takes a snapshot of the document for remote viewers. RemoteParameters lays out the logged
 * parameters with names, colours and units but zero values; BuildRemoteState copies that list and
 * fills in the latest sample's values, so one layout can serve many periods. The link and status
 * codes come from ordered checks in which the first match wins, and the status text is then chosen
 * by the code.
 */
#include "remote/RemoteStateBuilder.h"

#include "engine/LiveStatus.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"
#include "parameters/ParamValue.h"
#include "platform/Clock.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>

namespace {

// The grey of a parameter that no shown graph draws.
constexpr char kNoGraphColour[] = "#808080";

// A state other than the three named ones shows as grey.
QString LampColour(int state) {
    switch (state) {
        case live_status::kLampGreen:
            return QStringLiteral("green");
        case live_status::kLampRed:
            return QStringLiteral("red");
        case live_status::kLampYellow:
            return QStringLiteral("yellow");
        default:
            return QStringLiteral("grey");
    }
}

// Names and states are paired by index, so kNames must keep the order in which LimitLampStates
// returns the lamps.
std::vector<RemoteLamp> Lamps(const Document& doc) {
    // Lamps 0..3 the thermometers, 4..5 the two ADC inputs, 6..9 the logic inputs.
    static const char16_t* const kNames[live_status::kLimitLampCount] = {
        u"Тб", u"Тд", u"Тк", u"Тр", u"Дб", u"А4", u"Л0", u"Л1", u"Л2", u"Л3"};
    const auto states = live_status::LimitLampStates(doc);
    std::vector<RemoteLamp> lamps;
    for (int k = 0; k < live_status::kLimitLampCount; ++k)
        lamps.push_back({QString::fromUtf16(kNames[k]), LampColour(states[k])});
    return lamps;
}

// Graph and colour share the index g. When two shown graphs draw the parameter, the lower-numbered
// one gives its colour. fromRgb ignores the alpha part, and name() writes "#rrggbb".
QString GraphColour(int param, const GraphTable& graphs, const ColorTable& colours) {
    for (int g = 0; g < GraphTable::kGraphCount; ++g) {
        if (graphs[g].Show && graphs[g].Param == param)
            return QColor::fromRgb(ColorTable::ToArgb(colours[g])).name();
    }
    return QString::fromLatin1(kNoGraphColour);
}

// A float of the sample as its own shortest decimal, not as the double
// nearest to it (1.2174828 rather than 1.2174828052520752).
double ShownValue(const ParamValue& value) {
    // Integers pass through unchanged; only real values need the rounding below.
    if (!value.isReal)
        return value.integer;
    // The 8 counts significant digits, not decimals. Going back to a double keeps the value a
    // number in the JSON rather than a text.
    return QString::number(static_cast<float>(value.real), 'g', 8).toDouble();
}

// The unit of each of the sixteen parameters, by number.
constexpr const char* kUnits[ParamTable::kCount] = {"s", "°C", "°C", "°C", "°C", "°C", "", "",
                                                    "%", "%",  "%",  "%",  "",   "",   "", ""};

// The state text beside a status code: the live status's own, or the stop's.
QString StateText(const Document& doc, const QString& status) {
    // The two stop codes have texts of their own here; for the other codes the live status
    // supplies the words.
    if (status == QLatin1String("stopped"))
        return QCoreApplication::translate("RemoteState", "Остановлен");
    if (status == QLatin1String("stopping"))
        return QCoreApplication::translate("RemoteState", "Останов отправлен");
    return live_status::StateText(doc).trimmed();
}

// `name`, or "name (2)", "name (3)"... when it is taken already.
QString UniqueName(const QString& name, const std::vector<RemoteParameter>& taken) {
    const auto isTaken = [&taken](const QString& candidate) {
        return std::any_of(taken.begin(), taken.end(),
                           [&candidate](const RemoteParameter& p) { return p.name == candidate; });
    };
    QString unique = name;
    // The number is put after the original name each time, so suffixes do not pile up. With "T"
    // and "T (2)" taken, k = 2 fails and k = 3 gives "T (3)". The loop ends because the list is
    // finite.
    for (int k = 2; isTaken(unique); ++k)
        unique = QStringLiteral("%1 (%2)").arg(name).arg(k);
    return unique;
}

}  // namespace

std::vector<RemoteParameter> RemoteParameters(const ParamTable& params, const GraphTable& graphs,
                                              const ColorTable& colours) {
    std::vector<RemoteParameter> list;
    for (int p = 0; p < ParamTable::kCount; ++p) {
        // UniqueName sees only the entries already in the list, so the first of several equal
        // names stays bare and parameters that are not logged use up no name. The number p is
        // stored because skipped parameters make list positions differ from parameter numbers.
        if (params[p].Log == 1)
            list.push_back({p, UniqueName(params[p].Name, list), GraphColour(p, graphs, colours),
                            0.0, QString::fromUtf8(kUnits[p])});
    }
    return list;
}

QString RemoteLinkText(const Document& doc) {
    if (!doc.Monitoring().bMonitoring)
        return QStringLiteral("off");
    if (doc.Monitoring().bLinkOk)
        return QStringLiteral("ok");
    // With the link down, the retries left decide: none means paused, one or more means still
    // retrying.
    return doc.Monitoring().iRetryLeft <= 0 ? QStringLiteral("paused") : QStringLiteral("retrying");
}

// The order sets the priority. An alarm hides a stop, and a stop the unit shows itself outranks
// `stopSent`, which matters only when nothing earlier applied. Without monitoring or a link the
// later checks are not reached, so old data raises no alarm here.
QString RemoteStatusCode(const Document& doc, bool stopSent) {
    if (!doc.Monitoring().bMonitoring)
        return QStringLiteral("off");
    if (!doc.Monitoring().bLinkOk)
        return QStringLiteral("no_link");
    if (live_status::AlarmIcon(doc) == live_status::kIconAlarm)
        return QStringLiteral("alarm");
    if (live_status::UnitStateIcon(doc) == live_status::kIconStopped)
        return QStringLiteral("stopped");
    return stopSent ? QStringLiteral("stopping") : QStringLiteral("normal");
}

RemoteState BuildRemoteState(const Document& doc, const std::vector<RemoteParameter>& parameters,
                             const QString& countdown, long long pollsFailed, bool stopSent) {
    RemoteState state;
    state.sample = static_cast<long long>(doc.Samples.size());
    state.hasSample = !doc.Samples.empty();
    state.time = platform_clock::Now();
    // Without samples raw keeps its initial value, and the seconds and parameter values below are
    // read from that; hasSample tells the two cases apart.
    if (state.hasSample)
        state.raw = doc.Samples[doc.Samples.size() - 1];
    state.seconds = state.raw.Time;
    state.link = RemoteLinkText(doc);
    state.status = RemoteStatusCode(doc, stopSent);
    // Needs state.status, so it must follow the line above.
    state.state = StateText(doc, state.status);
    state.alarms = live_status::AlarmNames(doc);
    state.lamps = Lamps(doc);
    state.values = parameters;
    // The copied list still holds zeros. Each entry is looked up by its parameter number; one the
    // sample cannot supply takes the value of a default ParamValue.
    for (RemoteParameter& p : state.values)
        p.value = ShownValue(GetParamValue(state.raw, p.param).value_or(ParamValue{}));
    // An empty text leaves the optional unset, which the JSON shows as null.
    if (!countdown.isEmpty())
        state.countdown = countdown;
    state.logOpen = doc.Log().bLogOpen != 0;
    state.logFile = doc.Log().LogFileName;
    state.logError = doc.Log().LogFailure;
    state.pollsFailed = pollsFailed;
    return state;
}

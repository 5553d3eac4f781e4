#include "remote/RemoteStateBuilder.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "remote/RemoteState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(RemoteStateBuilderTest, ParametersOfOneNameEachKeepTheirValue) {
    ParamTable params;
    for (int p = 0; p < ParamTable::kCount; ++p)
        params[p].Log = 0;
    for (int p : {1, 2, 3, 8}) {
        params[p].Log = 1;
        params[p].Name = QStringLiteral("Тбак");
    }
    params[3].Name = QStringLiteral("Тбак (2)");  // a name the counting would make
    const auto list = RemoteParameters(params, GraphTable(), ColorTable());
    ASSERT_EQ(list.size(), 4u);
    QStringList names;
    for (const RemoteParameter& p : list)
        names << p.name;
    EXPECT_EQ(names, QStringList({"Тбак", "Тбак (2)", "Тбак (2) (2)", "Тбак (3)"}));
    EXPECT_EQ(list[0].unit, QStringLiteral("°C"));
    EXPECT_EQ(list[3].unit, QStringLiteral("%"));

    SettingsStore store;
    Document doc{store};
    const QJsonObject json =
        QJsonDocument::fromJson(RemoteStateJson(BuildRemoteState(doc, list, {}, 0))).object();
    EXPECT_EQ(json[QStringLiteral("values")].toObject().size(), 4);
    EXPECT_EQ(json[QStringLiteral("parameters")].toArray()[3].toObject()[QStringLiteral("unit")],
              QStringLiteral("%"));
}

TEST(RemoteStateBuilderTest, TheStatusCodeNamesTheStateInEveryLanguage) {
    SettingsStore store;
    Document doc{store};
    struct Case {
        const char* what;
        bool monitoring;
        bool link;
        std::uint8_t alarms;
        std::uint8_t unitState;
        bool stopSent;
        const char* status;
    } cases[] = {
        {"off", false, true, 0, 0, false, "off"},
        {"no link", true, false, 0, 0, false, "no_link"},
        {"alarm", true, true, 0x01, 0x01, false, "alarm"},
        {"stopped by the unit", true, true, 0, 0x01, false, "stopped"},
        {"stop confirmed", true, true, 0, 0x02, true, "stopped"},
        {"stop sent", true, true, 0, 0, true, "stopping"},
        {"normal", true, true, 0, 0x10, false, "normal"},
    };
    RemoteState last;
    for (const Case& c : cases) {
        doc.Monitoring().bMonitoring = c.monitoring;
        doc.Monitoring().bLinkOk = c.link;
        doc.Monitoring().LiveAlarmFlags = c.alarms;
        doc.Unit().Settings.UnitState = c.unitState;
        const RemoteState state = BuildRemoteState(doc, {}, {}, 0, c.stopSent);
        EXPECT_EQ(state.status, QLatin1String(c.status)) << c.what;
        EXPECT_EQ(RemoteStatusCode(doc, c.stopSent), QLatin1String(c.status)) << c.what;
        EXPECT_FALSE(state.state.isEmpty()) << c.what;
        const QJsonObject json = QJsonDocument::fromJson(RemoteStateJson(state)).object();
        EXPECT_EQ(json[QStringLiteral("status")].toString(), QLatin1String(c.status)) << c.what;
        // A change of the status alone is worth sending.
        EXPECT_EQ(TellsMore(state, last), state.status != last.status) << c.what;
        last = state;
    }
}

}  // namespace

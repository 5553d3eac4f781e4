// The window's MQTT publishing: off until turned on, then the window's
// monitoring reaches a real broker; the "Удалённый доступ" page checks the
// MQTT fields with its own and hands the window what it stored.
#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MqttController.h"
#include "app/RemoteController.h"
#include "app/SimDemoUnit.h"
#include "pagelogic/MqttPageLogic.h"
#include "platform/SettingsStore.h"
#include "tests/mqtt/MqttBroker.h"
#include "tests/mqtt/MqttSubscriber.h"
#include "tests/remote/HttpClient.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/form/ControlForm.h"
#include "ui/settings/RemotePage.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One window goes through off, on and off again, with the subscriber connected to the broker
// before the window exists, so that it can see whatever the window publishes.
TEST(MqttWindowTest, OffUntilTurnedOnThenPublishesTheWindowsMonitoring) {
    if (MqttBroker::Program().isEmpty())
        GTEST_SKIP() << "mosquitto is not installed (scripts/install-deps installs it)";
    MqttBroker broker;
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    MqttSubscriber subscriber;
    ASSERT_TRUE(subscriber.Subscribe(broker.Port(), {"korvel/window/#"}));

    ModalWatcher watcher;
    RunOptions options;
    // The path names no device, so the outcome cannot depend on a serial port of the machine that
    // runs the test.
    options.port = QStringLiteral("/nonexistent/korvel-tty");
    options.monitor = true;
    Application app(options, MakeSimDemoUnit);
    ASSERT_TRUE(app.InitInstance()) << app.StartError().toStdString();
    MainWindow& frame = *app.Window();
    frame.controlForm->SetSoundHandler([](SoundKind) {});
    frame.Menu().Action(cmd::kTestData)->trigger();
    EXPECT_FALSE(frame.Mqtt().Publishing());

    MqttSettings settings;
    settings.enabled = true;
    settings.broker = QStringLiteral("127.0.0.1:%1").arg(broker.Port());
    // The unit id is the middle part of the topics: "window" gives korvel/window/state and
    // korvel/window/availability, both matched by the subscription above.
    settings.unitId = QStringLiteral("window");
    frame.Mqtt().Follow(settings, {});
    ASSERT_TRUE(frame.Mqtt().Publishing());
    // Until a first state arrives Latest() is empty and the condition is false, so the wait goes
    // on. A sample number of 2 or more shows that later samples are followed too, not just the one
    // at turning on.
    EXPECT_TRUE(WaitFor([&] {
        const auto state = subscriber.Latest("korvel/window/state");
        return state && QJsonDocument::fromJson(state->payload)["sample"].toInt() >= 2;
    }));
    const auto state = subscriber.Latest("korvel/window/state");
    ASSERT_TRUE(state);
    EXPECT_EQ(QJsonDocument::fromJson(state->payload)["link"].toString(), QStringLiteral("ok"));
    EXPECT_EQ(subscriber.Latest("korvel/window/availability")->payload, "online");

    // The window's remote view tells how the publisher beside it does.
    RemoteSettings remote;
    remote.enabled = true;
    // Port 0 lets the system pick a free port. The number is read before close(), since a closed
    // server reports 0, and the probe has to close before the remote view can listen there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    remote.port = probe.serverPort();
    probe.close();
    frame.Remote().Follow(remote, {});
    ASSERT_TRUE(frame.Remote().Serving());
    // Polled, because the metrics are asked for over HTTP and may lag behind the publisher.
    // Connected 1 with 0 dropped samples shows that the page reads the live publisher.
    EXPECT_TRUE(WaitFor([&] {
        const HttpReply metrics = Exchange(frame.Remote().Port(), RequestText("GET", "/metrics"));
        return metrics.body.contains("korvel_mqtt_connected 1") &&
               metrics.body.contains("korvel_mqtt_dropped_samples_total 0");
    }));
    remote.enabled = false;
    frame.Remote().Follow(remote, {});

    // Turned off: it says so before it goes.
    settings.enabled = false;
    // Publishing() is false as soon as Follow() returns, while the "offline" message still has to
    // travel through the broker, hence the wait for it.
    frame.Mqtt().Follow(settings, {});
    EXPECT_FALSE(frame.Mqtt().Publishing());
    EXPECT_TRUE(WaitFor(
        [&] { return subscriber.Latest("korvel/window/availability")->payload == "offline"; }));
    app.ExitInstance();
}

// One page is applied twice: first with a broker that has no port, then with the port added.
TEST(MqttWindowTest, ThePageChecksTheMqttFieldsAndHandsOnWhatItStored) {
    SettingsStore store;
    // Stays empty until the page calls back, so it tells a refused apply from an accepted one.
    std::optional<MqttSettings> applied;
    RemotePage page(store, {}, [&](const MqttSettings& s) { applied = s; });
    MqttPage& mqtt = *page.Mqtt();
    EXPECT_FALSE(mqtt.Enabled()->isChecked());
    EXPECT_EQ(mqtt.Password()->echoMode(), QLineEdit::Password);
    mqtt.Enabled()->setChecked(true);
    mqtt.Field(MqttPageLogic::kBroker)->setText(QStringLiteral("broker.local"));
    {
        // Lives only for the refused apply, so the one message counted here belongs to it.
        RecordingDialogs dialogs;
        EXPECT_FALSE(page.OnApply());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("адрес:порт")));
    }
    // A refusal is complete: neither the callback nor the store received anything, although the
    // check box is ticked.
    EXPECT_FALSE(applied);
    EXPECT_FALSE(MqttSettings::Load(store).enabled);

    mqtt.Field(MqttPageLogic::kBroker)->setText(QStringLiteral("broker.local:1883"));
    mqtt.Field(MqttPageLogic::kUser)->setText(QStringLiteral("column-a"));
    mqtt.Password()->setText(QStringLiteral("s3cret"));
    mqtt.Field(MqttPageLogic::kUnitId)->setText(QStringLiteral("column-a"));
    EXPECT_TRUE(page.OnApply());
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->broker, QStringLiteral("broker.local:1883"));
    EXPECT_EQ(MqttPageLogic::StoredPassword(store), QByteArray("s3cret"));

    // A second page on the same store shows what the first one stored; it needs no callbacks
    // because it is never applied.
    RemotePage reopened(store, {});
    EXPECT_TRUE(reopened.Mqtt()->Enabled()->isChecked());
    EXPECT_EQ(reopened.Mqtt()->Password()->text(), QStringLiteral("s3cret"));
}

}  // namespace

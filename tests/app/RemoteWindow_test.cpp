// The window's remote view: served while the page turns it on, following the
// window's monitoring, counting its viewers in the status bar and passing a
// remote stop on; the page refuses another address than loopback without a token.
#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/RemoteController.h"
#include "app/SimDemoUnit.h"
#include "model/Document.h"
#include "pagelogic/RemotePageLogic.h"
#include "platform/SettingsStore.h"
#include "tests/remote/HttpClient.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/common/MainStatusBar.h"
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

// Port 0 lets the system choose. The probe stops listening when it goes out of scope on return,
// which leaves the port free for the server under test.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs a whole application on the simulated unit. It is started by Start() and not by SetUp(), so
// the test decides when; TearDown() therefore allows for an application that was never made.
class RemoteWindowTest : public testing::Test {
protected:
    void Start() {
        RunOptions options;
        options.port = QStringLiteral("/nonexistent/korvel-tty");
        options.monitor = true;
        app_ = std::make_unique<Application>(options, MakeSimDemoUnit);
        ASSERT_TRUE(app_->InitInstance()) << app_->StartError().toStdString();
        // An empty handler keeps the test run silent.
        Frame().controlForm->SetSoundHandler([](SoundKind) {});
        Frame().Menu().Action(cmd::kTestData)->trigger();
    }
    void TearDown() override {
        if (app_)
            app_->ExitInstance();
    }
    MainWindow& Frame() { return *app_->Window(); }
    // A body that is not JSON gives an empty object, whose missing fields read as 0 or an empty
    // string, so a caller that polls just tries again.
    QJsonObject State(quint16 port) {
        return QJsonDocument::fromJson(Exchange(port, RequestText("GET", "/api/v1/state")).body)
            .object();
    }

    // Declared before the application, so it is destroyed after it and is there for the
    // application's whole life.
    ModalWatcher watcher_;
    std::unique_ptr<Application> app_;
};

TEST_F(RemoteWindowTest, OffUntilTurnedOnThenServesTheWindowsMonitoring) {
    Start();
    EXPECT_FALSE(Frame().Remote().Serving());
    // Asked relative to the status bar, so the answer is about the pane itself and does not depend
    // on the window being on screen.
    EXPECT_FALSE(Frame().StatusPanes()->Pane(6)->isVisibleTo(Frame().StatusPanes()));

    RemoteSettings settings;
    settings.enabled = true;
    settings.port = FreePort();
    settings.allowedHosts = {QStringLiteral("still.local")};
    Frame().Remote().Follow(settings, {});
    ASSERT_TRUE(Frame().Remote().Serving());
    const quint16 port = Frame().Remote().Port();
    EXPECT_TRUE(WaitFor([&] { return State(port)["sample"].toInt() >= 2; }));
    EXPECT_EQ(State(port)["link"].toString(), QStringLiteral("ok"));
    EXPECT_EQ(State(port)["status"].toString(), QStringLiteral("normal"));
    // The window's server answers to its own names only, as korvelctl's does.
    const auto statusFor = [port](const QByteArray& host) {
        // Written out by hand because the host header is what is being tested.
        return Exchange(port, "GET /api/v1/state HTTP/1.1\r\nhost: " + host + ':' +
                                  QByteArray::number(port) + "\r\n\r\n")
            .status;
    };
    EXPECT_EQ(statusFor("still.local"), 200);
    // 421 is HTTP's "Misdirected Request". The connection is the same as for still.local; only the
    // name in the header differs.
    EXPECT_EQ(statusFor("evil.example"), 421);
    // The state requests made so far do not count as viewers; only an open stream does, as the
    // next step shows.
    EXPECT_EQ(Frame().StatusPanes()->PaneText(6), QStringLiteral("Зрителей: 0"));

    // The connection has to stay open to be counted. Only the head is read, since a stream goes on
    // without an end.
    HttpConnection stream(port);
    stream.Send(RequestText("GET", "/api/v1/stream"));
    ASSERT_EQ(stream.ReadHead(), 200);
    EXPECT_TRUE(WaitFor(
        [&] { return Frame().StatusPanes()->PaneText(6) == QStringLiteral("Зрителей: 1"); }));

    // 202 means accepted, not done, so the effect is waited for in the status bar, with the
    // address the request came from.
    EXPECT_EQ(Exchange(port, RequestText("POST", "/api/v1/stop", "X-Korvel-Stop: 1\r\n")).status,
              202);
    EXPECT_TRUE(WaitFor([&] {
        return Frame().StatusPanes()->currentMessage() ==
               QStringLiteral("Остановлено удалённо с 127.0.0.1");
    }));

    settings.enabled = false;
    Frame().Remote().Follow(settings, {});
    EXPECT_FALSE(Frame().Remote().Serving());
    // Nothing listens on the port any more, and status 0 stands for no reply.
    EXPECT_EQ(Exchange(port, RequestText("GET", "/api/v1/state"), 500).status, 0);
}

TEST(RemotePageTest, RefusesAnotherAddressThanLoopbackWithoutAToken) {
    SettingsStore store;
    std::optional<RemoteSettings> applied;
    RemotePage page(store, [&](const RemoteSettings& s) { applied = s; });
    EXPECT_FALSE(page.Enabled()->isChecked());
    page.Enabled()->setChecked(true);
    page.Field(RemotePageLogic::kAddress)->setText(QStringLiteral("0.0.0.0"));
    {
        // Limited to the refused apply, whose one message has to name "Новый ключ", the way out of
        // the refusal.
        RecordingDialogs dialogs;
        EXPECT_FALSE(page.OnApply());
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().contains(QStringLiteral("Новый ключ")));
    }
    EXPECT_FALSE(applied);
    EXPECT_FALSE(RemoteSettings::Load(store).enabled);

    // The check box and the address are still as they were when refused, so the new token is what
    // lets the second apply through.
    page.OnNewToken();
    page.Field(RemotePageLogic::kAllowedHosts)->setText(QStringLiteral("still.local"));
    EXPECT_EQ(page.Token()->text().size(), 64);
    EXPECT_TRUE(page.Token()->isReadOnly());
    EXPECT_TRUE(page.OnApply());
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->address, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(applied->allowedHosts, QStringList{QStringLiteral("still.local")});
    // The store has the very token the page displays, not another one made while saving.
    EXPECT_EQ(RemotePageLogic::StoredToken(store), page.Token()->text().toLatin1());
}

}  // namespace

// Headless Chromium on the live page of korvelctl serve, driven through its
// DevTools protocol: the page shows a value that changes as samples arrive and
// the line's failure when the unit falls silent; it speaks the browser's
// language and lays out its lamps and graphs on a phone and on a desktop.
// With KORVEL_SCREENSHOTS set to a folder, the pages are saved there as PNG.

#include "sim/SimUnit.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/ServeProcess.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A headless browser on one page, and the page's DevTools socket.
class Browser {
public:
    ~Browser() {
        socket_.close();
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    // The page reads the browser's clock only to tell how long the stream has been
    // quiet; a faked clock preloaded into every one of the browser's processes
    // only slows it down past the waits below.
    static QProcessEnvironment WithoutFakeClock() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString preload = environment.value(QStringLiteral("LD_PRELOAD"));
        if (preload.contains(QStringLiteral("faketime")))
            environment.remove(QStringLiteral("LD_PRELOAD"));
        return environment;
    }

    bool Open(const QString& program, const QString& url, const QString& size = "360,740",
              const QString& language = "ru-RU,ru") {
        QStringList arguments{QStringLiteral("--headless"),
                              QStringLiteral("--disable-gpu"),
                              QStringLiteral("--disable-quic"),
                              QStringLiteral("--no-first-run"),
                              QStringLiteral("--disable-background-networking"),
                              QStringLiteral("--disable-component-update"),
                              QStringLiteral("--disable-sync"),
                              QStringLiteral("--user-data-dir=") + profile_.path(),
                              QStringLiteral("--remote-debugging-address=127.0.0.1"),
                              QStringLiteral("--remote-debugging-port=0"),
                              QStringLiteral("--window-size=") + size,
                              QStringLiteral("--accept-lang=") + language};
        if (::getuid() == 0)
            arguments << QStringLiteral("--no-sandbox");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setProcessEnvironment(WithoutFakeClock());
        process_.start(program, arguments << url);
        if (!process_.waitForStarted(10000))
            return false;
        // The browser names its DevTools port in this file once it listens.
        QFile portFile(profile_.filePath(QStringLiteral("DevToolsActivePort")));
        if (!WaitFor([&] { return portFile.exists() && portFile.size() > 0; }, 30s)) {
            ADD_FAILURE() << "no DevTools port: " << process_.readAll().toStdString();
            return false;
        }
        portFile.open(QIODevice::ReadOnly);
        const quint16 port = static_cast<quint16>(portFile.readLine().trimmed().toUInt());
        QByteArray page;
        WaitFor([&] {
            const HttpReply list = Exchange(port, RequestText("GET", "/json/list"));
            for (const QJsonValue& target : QJsonDocument::fromJson(list.body).array()) {
                // The advertised address takes its port from the Host header,
                // which the test's client leaves without one.
                if (target[QStringLiteral("type")].toString() == QStringLiteral("page"))
                    page = "ws://127.0.0.1:" + QByteArray::number(port) + "/devtools/page/" +
                           target[QStringLiteral("id")].toString().toUtf8();
            }
            return !page.isEmpty();
        });
        if (page.isEmpty()) {
            ADD_FAILURE() << "no page target on DevTools port " << port;
            return false;
        }
        QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                         [this](const QString& text) { replies_ << text; });
        socket_.open(QUrl(QString::fromUtf8(page)));
        if (!WaitFor([&] { return socket_.state() == QAbstractSocket::ConnectedState; })) {
            ADD_FAILURE() << "DevTools socket " << page.toStdString() << ": "
                          << socket_.errorString().toStdString();
            return false;
        }
        return true;
    }

    // The value of a JavaScript expression on the page, as text.
    QString Evaluate(const QString& expression) {
        const QJsonObject result = Call(QStringLiteral("Runtime.evaluate"),
                                        QJsonObject{{QStringLiteral("expression"), expression},
                                                    {QStringLiteral("returnByValue"), true}});
        return result[QStringLiteral("result")][QStringLiteral("value")].toVariant().toString();
    }

    // The page as a PNG, saved as `name` in the folder KORVEL_SCREENSHOTS
    // names, when it names one.
    void Screenshot(const QString& name) {
        const QString folder = qEnvironmentVariable("KORVEL_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The whole page, beyond the window's height too.
        const QJsonObject metrics = Call(QStringLiteral("Page.getLayoutMetrics"), QJsonObject{});
        const QJsonObject size = metrics[QStringLiteral("cssContentSize")].toObject();
        const QJsonObject clip{{QStringLiteral("x"), 0},
                               {QStringLiteral("y"), 0},
                               {QStringLiteral("width"), size[QStringLiteral("width")]},
                               {QStringLiteral("height"), size[QStringLiteral("height")]},
                               {QStringLiteral("scale"), 1}};
        const QJsonObject result =
            Call(QStringLiteral("Page.captureScreenshot"),
                 QJsonObject{{QStringLiteral("clip"), clip},
                             {QStringLiteral("captureBeyondViewport"), true}});
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
        file.write(QByteArray::fromBase64(result[QStringLiteral("data")].toString().toLatin1()));
    }

    // The result of one DevTools call.
    QJsonObject Call(const QString& method, const QJsonObject& params) {
        const int id = ++lastId_;
        const QJsonObject call{{QStringLiteral("id"), id},
                               {QStringLiteral("method"), method},
                               {QStringLiteral("params"), params}};
        socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(call).toJson()));
        QJsonObject result;
        WaitFor([&] {
            for (const QString& text : std::as_const(replies_)) {
                const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
                if (reply[QStringLiteral("id")].toInt() == id) {
                    result = reply[QStringLiteral("result")].toObject();
                    return true;
                }
            }
            return false;
        });
        replies_.clear();
        return result;
    }

private:
    QTemporaryDir profile_;
    QProcess process_;
    QWebSocket socket_;
    QStringList replies_;
    int lastId_ = 0;
};

const QString kTankValue =
    QStringLiteral("(document.querySelector('b[data-name=\"Тбак\"]') || {}).textContent || ''");
const QString kBanner = QStringLiteral("document.getElementById('banner').textContent");

QString Chromium() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

TEST(RemoteBrowserTest, ThePageFollowsTheSamplesAndShowsTheLineFailing) {
    const QString chromium = Chromium();
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it)";

    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    unit.Control(QStringLiteral("freeze on"));
    unit.Control(QStringLiteral("set tank 61.5"));
    ServeProcess serve;
    ASSERT_TRUE(serve.Start(
        {"--port", unit.DevicePath(), "serve", "--tick-ms", "250", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();

    Browser browser;
    ASSERT_TRUE(browser.Open(chromium, QStringLiteral("http://127.0.0.1:%1/").arg(serve.Port())));
    EXPECT_TRUE(
        WaitFor([&] { return browser.Evaluate(kTankValue) == QStringLiteral("61.50"); }, 20s))
        << browser.Evaluate(kTankValue).toStdString();

    unit.Control(QStringLiteral("set tank 72.25"));
    EXPECT_TRUE(
        WaitFor([&] { return browser.Evaluate(kTankValue) == QStringLiteral("72.25"); }, 20s))
        << browser.Evaluate(kTankValue).toStdString();
    EXPECT_TRUE(browser.Evaluate(kBanner).isEmpty());

    unit.Control(QStringLiteral("fault silent rate 1"));
    EXPECT_TRUE(WaitFor(
        [&] { return browser.Evaluate(kBanner) == QStringLiteral("Ошибка связи с контроллером"); },
        20s))
        << browser.Evaluate(kBanner).toStdString();

    // The server going away shows too.
    EXPECT_EQ(serve.Terminate(), 0);
    EXPECT_TRUE(WaitFor(
        [&] { return browser.Evaluate(kBanner) == QStringLiteral("Нет связи с сервером"); }, 20s))
        << browser.Evaluate(kBanner).toStdString();
}

// What the page shows of its lamps and graphs, at a size and in a language.
struct Layout {
    const char* name;
    const char* size;
    const char* language;
    const char* lampTitle;  // of the first lamp
    const char* linkLabel;
    bool legendShown;
};

TEST(RemoteBrowserTest, ThePageSpeaksTheBrowsersLanguageAndExplainsItsLampsAndGraphs) {
    const QString chromium = Chromium();
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it)";
    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    ServeProcess serve;
    ASSERT_TRUE(serve.Start(
        {"--port", unit.DevicePath(), "serve", "--tick-ms", "100", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();

    const Layout layouts[] = {
        {"phone-ru", "360,740", "ru-RU,ru", "Тб — температура в баке", "Связь:", false},
        {"desktop-en", "1280,900", "en-US,en", "Тб — tank temperature", "Link:", true},
        {"desktop-ru", "1280,900", "de-DE,ru,en", "Тб — температура в баке", "Связь:", true},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Browser browser;
        ASSERT_TRUE(browser.Open(chromium, QStringLiteral("http://127.0.0.1:%1/").arg(serve.Port()),
                                 QLatin1String(layout.size), QLatin1String(layout.language)));
        // Samples drawn, with the time along the axis.
        const QString times = QStringLiteral("document.getElementById('graph').dataset.times");
        EXPECT_TRUE(WaitFor(
            [&] { return browser.Evaluate(times).split(QLatin1Char(' ')).size() >= 3; }, 20s))
            << browser.Evaluate(times).toStdString();
        EXPECT_TRUE(browser.Evaluate(times).contains(QLatin1Char(':')))
            << browser.Evaluate(times).toStdString();
        EXPECT_EQ(browser.Evaluate(QStringLiteral("document.querySelector('.lamp').title")),
                  QString::fromUtf8(layout.lampTitle));
        EXPECT_TRUE(browser.Evaluate(QStringLiteral("document.body.innerText"))
                        .contains(QString::fromUtf8(layout.linkLabel)));
        const QString legend =
            QStringLiteral("getComputedStyle(document.getElementById('legend')).display");
        EXPECT_EQ(browser.Evaluate(legend) != QStringLiteral("none"), layout.legendShown);
        // Temperatures on their own graph, the pressure and the ADC on another.
        const QString drawn =
            browser.Evaluate(QStringLiteral("document.getElementById('graph').dataset.series"));
        EXPECT_TRUE(drawn.contains(QStringLiteral("Тбак"))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QStringLiteral("Дбак"))) << drawn.toStdString();
        EXPECT_TRUE(
            browser
                .Evaluate(QStringLiteral("document.getElementById('others-graph').dataset.series"))
                .contains(QStringLiteral("Дбак")));
        browser.Screenshot(QLatin1String(layout.name) + QStringLiteral(".png"));
    }
    EXPECT_EQ(serve.Terminate(), 0);
}

}  // namespace

#include "sim/SimUnit.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/ServeProcess.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QJsonObject State(quint16 port, const QByteArray& headers = {}) {
    return QJsonDocument::fromJson(
               Exchange(port, RequestText("GET", "/api/v1/state", headers)).body)
        .object();
}

int RunCtl(const QStringList& arguments, QString* err = nullptr) {
    QProcess process;
    process.start(qEnvironmentVariable("KORVELCTL"), arguments);
    if (!process.waitForFinished(10000))
        return -1;
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitCode();
}

class RemoteServeTest : public testing::Test {
protected:
    QString TokenFile(mode_t mode) {
        const QString path = dir.filePath(QStringLiteral("token"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n");
        file.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(RemoteServeTest, UsableOnlyWithATokenBeyondLoopback) {
    QString err;
    EXPECT_EQ(RunCtl({"serve", "--test-data", "--http", "0.0.0.0:0"}, &err), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("--token-file"))) << err.toStdString();
    EXPECT_EQ(
        RunCtl({"serve", "--test-data", "--http", "0.0.0.0:0", "--token-file", TokenFile(0644)},
               &err),
        2);
    EXPECT_TRUE(err.contains(QStringLiteral("chmod 600"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("00112233"))) << err.toStdString();
    EXPECT_EQ(RunCtl({"serve", "--test-data"}, &err), 2);
    EXPECT_EQ(RunCtl({"serve", "--test-data", "--http", "127.0.0.1:99999"}, &err), 2);
    EXPECT_EQ(RunCtl({"serve", "--test-data", "--http", "127.0.0.1:0", "--tls-cert", "x"}, &err),
              2);
}

TEST_F(RemoteServeTest, ServesUntilSigtermThenClosesTheLogAndSucceeds) {
    const QString log = dir.filePath(QStringLiteral("run.log"));
    ServeProcess serve;
    ASSERT_TRUE(serve.Start({"serve", "--test-data", "--tick-ms", "100", "--http", "127.0.0.1:0",
                             "--token-file", TokenFile(0600), "--log", log}))
        << serve.ErrorText().toStdString();
    EXPECT_FALSE(serve.ErrorText().contains(QStringLiteral("00112233")));
    const QByteArray bearer =
        "Authorization: Bearer "
        "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\r\n";
    EXPECT_EQ(Exchange(serve.Port(), RequestText("GET", "/api/v1/state")).status, 401);
    ASSERT_TRUE(WaitFor([&] { return State(serve.Port(), bearer)["sample"].toInt() >= 3; }));
    const QJsonObject state = State(serve.Port(), bearer);
    EXPECT_EQ(state["log"].toObject()["open"].toBool(), true);
    EXPECT_EQ(state["log"].toObject()["file"].toString(), log);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)"))
            .match(state["time"].toString())
            .hasMatch())
        << state["time"].toString().toStdString();

    EXPECT_EQ(serve.Terminate(), 0);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().trimmed().split('\n').last().startsWith("Stop: "));
}

TEST_F(RemoteServeTest, ARemoteStopReachesTheUnit) {
    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    unit.Control(QStringLiteral("statebits 0x10 0x10"));
    ServeProcess serve;
    ASSERT_TRUE(serve.Start(
        {"--port", unit.DevicePath(), "serve", "--tick-ms", "200", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();
    ASSERT_TRUE(WaitFor([&] { return State(serve.Port())["link"].toString() == "ok"; }));
    const HttpReply reply =
        Exchange(serve.Port(), RequestText("POST", "/api/v1/stop", "X-Korvel-Stop: yes\r\n"));
    EXPECT_EQ(reply.status, 202);
    const QRegularExpression stateByte(QStringLiteral("state=0x([0-9a-fA-F]+)"));
    EXPECT_TRUE(WaitFor([&] {
        const auto m = stateByte.match(unit.Control(QStringLiteral("state")));
        return m.hasMatch() && (m.captured(1).toInt(nullptr, 16) & 0x01) != 0;
    }));
    // On korvelctl's terminal a sentence goes on in lower case after the prefix.
    EXPECT_TRUE(WaitFor([&] {
        return serve.ErrorText().contains(QStringLiteral("stopped remotely from 127.0.0.1"));
    }));
    // The state tells the stop once the unit confirms it, "stopping" before.
    EXPECT_TRUE(WaitFor([&] { return State(serve.Port())["status"].toString() == "stopped"; }))
        << State(serve.Port())["status"].toString().toStdString();
    EXPECT_EQ(serve.Terminate(), 0);
}

TEST_F(RemoteServeTest, ARemoteStopShowsInTheStatusOfTheNextState) {
    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    ServeProcess serve;
    ASSERT_TRUE(serve.Start(
        {"--port", unit.DevicePath(), "serve", "--tick-ms", "200", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();
    ASSERT_TRUE(WaitFor([&] { return State(serve.Port())["status"].toString() == "normal"; }));
    EXPECT_EQ(
        Exchange(serve.Port(), RequestText("POST", "/api/v1/stop", "X-Korvel-Stop: 1\r\n")).status,
        202);
    EXPECT_TRUE(WaitFor([&] {
        const QString status = State(serve.Port())["status"].toString();
        return status == "stopping" || status == "stopped";
    })) << State(serve.Port())["status"].toString().toStdString();
    EXPECT_EQ(serve.Terminate(), 0);
}

TEST_F(RemoteServeTest, ThePageComesInTheLanguageTheBrowserAsksFor) {
    ServeProcess serve;
    ASSERT_TRUE(serve.Start({"serve", "--test-data", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();
    struct Case {
        QByteArray acceptLanguage;
        QByteArray language;
        QByteArray text;  // the link's label
    } cases[] = {
        {{}, "ru", "\"Связь:\":\"Связь:\""},
        {"Accept-Language: en-GB,en;q=0.9\r\n", "en", "\"Связь:\":\"Link:\""},
        {"Accept-Language: ru-RU,en;q=0.5\r\n", "ru", "\"Связь:\":\"Связь:\""},
    };
    for (const Case& c : cases) {
        const HttpReply page = Exchange(serve.Port(), RequestText("GET", "/", c.acceptLanguage));
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(page.Header("Content-Language"), c.language) << c.acceptLanguage.data();
        EXPECT_EQ(page.Header("Vary"), "Accept-Language");
        EXPECT_TRUE(page.body.contains("<html lang=\"" + c.language + "\">"));
        EXPECT_TRUE(page.body.contains(c.text)) << c.acceptLanguage.data();
    }
    EXPECT_EQ(serve.Terminate(), 0);
}

// The first line of the README that holds `containing`.
QString ReadmeLine(const QString& containing) {
    QFile readme(QStringLiteral(KORVEL_README));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(containing))
            return line;
    }
    return {};
}

TEST_F(RemoteServeTest, TheReadmesTokenRecipeMakesAFileServeTakes) {
    const QString recipe = ReadmeLine(QStringLiteral("> serve.token"));
    ASSERT_FALSE(recipe.isEmpty());
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), recipe});
    ASSERT_TRUE(shell.waitForFinished(10000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    QFile file(dir.filePath(QStringLiteral("serve.token")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray token = file.readAll();
    EXPECT_FALSE(token.endsWith('\n'));  // what makes the recipe worth a test

    ServeProcess serve;
    ASSERT_TRUE(serve.Start(
        {"serve", "--test-data", "--http", "127.0.0.1:0", "--token-file", file.fileName()}))
        << serve.ErrorText().toStdString();
    EXPECT_EQ(Exchange(serve.Port(), RequestText("GET", "/api/v1/state",
                                                 "Authorization: Bearer " + token + "\r\n"))
                  .status,
              200);
    EXPECT_EQ(serve.Terminate(), 0);

    // An empty file keeps its own message.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    QString err;
    EXPECT_EQ(
        RunCtl({"serve", "--test-data", "--http", "127.0.0.1:0", "--token-file", file.fileName()},
               &err),
        2);
    EXPECT_TRUE(err.contains(QStringLiteral("the first line is empty"))) << err.toStdString();
}

TEST_F(RemoteServeTest, EveryOptionAndFileIsCheckedBeforeThePortOpens) {
    const QString password = dir.filePath(QStringLiteral("password"));
    QFile file(password);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret\n");
    file.close();
    ::chmod(QFile::encodeName(password).constData(), 0644);
    struct Case {
        const char* what;
        QStringList extra;
    } cases[] = {
        {"a password file others can read",
         {"--mqtt", "127.0.0.1:1", "--mqtt-user", "u", "--mqtt-password-file", password}},
        {"a missing CA file", {"--mqtt", "127.0.0.1:1", "--mqtt-ca", dir.filePath("none.pem")}},
        {"a log in a missing folder", {"--log", dir.filePath("none/run.log")}},
        {"a bad allowed host", {"--allow-host", "still.local/x"}},
    };
    for (const Case& c : cases) {
        QString err;
        EXPECT_NE(
            RunCtl(QStringList{"serve", "--test-data", "--http", "127.0.0.1:0"} + c.extra, &err), 0)
            << c.what;
        EXPECT_FALSE(err.contains(QStringLiteral("serving")))
            << c.what << ": " << err.toStdString();
    }
}

}  // namespace

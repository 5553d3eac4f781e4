// A real Prometheus server scrapes korvelctl serve with the access token as
// its bearer token; the test asks Prometheus's own query API for the tank
// temperature the simulated unit sent.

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
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

const QByteArray kToken = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";

// Runs a Prometheus process that scrapes one target, with its configuration and storage in a
// temporary folder. Start has to come before Query, since it picks the port that Query asks.
class PrometheusServer {
public:
    ~PrometheusServer() {
        // Waiting for the exit matters: dir_ is removed after this body, and the process must no
        // longer be writing there.
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(10000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }

    bool Start(const QString& program, quint16 target, const QString& tokenFile) {
        const QString config = dir_.filePath(QStringLiteral("prometheus.yml"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        // A scrape each second lets a changed value show up well within the tests' 30-second
        // waits. Prometheus reads the token from the named file itself and sends it as a bearer
        // token.
        file.write(QStringLiteral("global:\n"
                                  "  scrape_interval: 1s\n"
                                  "  scrape_timeout: 1s\n"
                                  "scrape_configs:\n"
                                  "  - job_name: korvel\n"
                                  "    authorization:\n"
                                  "      type: Bearer\n"
                                  "      credentials_file: %1\n"
                                  "    static_configs:\n"
                                  "      - targets: ['127.0.0.1:%2']\n")
                       .arg(tokenFile)
                       .arg(target)
                       .toUtf8());
        // Closing flushes the text, so the process started below finds a complete configuration.
        file.close();
        // Chosen here and passed on the command line, so Query knows the port without parsing the
        // process's output.
        port_ = FreeLoopbackPort();
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, {QStringLiteral("--config.file=") + config,
                                 QStringLiteral("--storage.tsdb.path=") +
                                     dir_.filePath(QStringLiteral("data")),
                                 QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port_)});
        // True means the process was launched, not that it listens yet, so callers repeat Query
        // until it answers.
        return process_.waitForStarted(10000);
    }

    // The values of an instant query's result, as text.
    QStringList Query(const QString& query) {
        // A selector's braces, quotes and equals sign must be escaped in a URL: up{job="korvel"}
        // becomes up%7Bjob%3D%22korvel%22%7D.
        const QByteArray path = "/api/v1/query?query=" + QUrl::toPercentEncoding(query);
        // A missing or non-JSON reply parses to an empty object and so yields an empty list, the
        // same as a query that matches no series.
        const QJsonObject reply =
            QJsonDocument::fromJson(Exchange(port_, RequestText("GET", path)).body).object();
        QStringList values;
        for (const QJsonValue& result :
             reply[QStringLiteral("data")][QStringLiteral("result")].toArray())
            values << result[QStringLiteral("value")][1].toString();
        return values;
    }

    // Reading drains the buffer, so a second call returns only what was printed since.
    QString Output() { return QString::fromUtf8(process_.readAll()); }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

// The temperature travels from the simulated unit over its pseudo-terminal to serve, from there by
// scrape into Prometheus, and back to the test through Query.
TEST(RemotePrometheusTest, PrometheusScrapesTheUnitsTemperaturesWithTheToken) {
    const QString prometheus = QStandardPaths::findExecutable(QStringLiteral("prometheus"));
    if (prometheus.isEmpty())
        GTEST_SKIP() << "prometheus is not installed (scripts/install-deps installs it)";

    QTemporaryDir dir;
    const QString tokenFile = dir.filePath(QStringLiteral("token"));
    QFile token(tokenFile);
    ASSERT_TRUE(token.open(QIODevice::WriteOnly));
    token.write(kToken + '\n');
    // Closed before either process starts, so both read the whole token.
    token.close();
    ::chmod(QFile::encodeName(tokenFile).constData(), 0600);

    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    unit.Control(QStringLiteral("freeze on"));
    // 78.5 and the later 80.25 are whole sixteenths (1256 and 1284), so a reading held in that
    // unit keeps them exact and the text comparison can match.
    unit.Control(QStringLiteral("set tank 78.5"));
    ServeProcess serve;
    ASSERT_TRUE(serve.Start({"--port", unit.DevicePath(), "serve", "--tick-ms", "250", "--http",
                             "127.0.0.1:0", "--token-file", tokenFile}))
        << serve.ErrorText().toStdString();

    PrometheusServer server;
    ASSERT_TRUE(server.Start(prometheus, serve.Port(), tokenFile));
    const QString tank = QStringLiteral("korvel_temperature_celsius{sensor=\"tank\"}");
    // Comparing with a one-element list also rejects a second series under the same selector.
    EXPECT_TRUE(WaitFor([&] { return server.Query(tank) == QStringList{"78.5"}; }, 30s))
        << server.Query(tank).join(',').toStdString() << server.Output().toStdString();

    unit.Control(QStringLiteral("set tank 80.25"));
    // A second value shows that scraping goes on and that the first match was not a one-time
    // reading.
    EXPECT_TRUE(WaitFor([&] { return server.Query(tank) == QStringList{"80.25"}; }, 30s))
        << server.Query(tank).join(',').toStdString();
    // Prometheus sets this series itself: 1 means its latest scrape succeeded, which includes the
    // token being accepted.
    EXPECT_EQ(server.Query(QStringLiteral("up{job=\"korvel\"}")), QStringList{"1"});
    EXPECT_EQ(server.Query(QStringLiteral("korvel_link_up")), QStringList{"1"});
    EXPECT_EQ(serve.Terminate(), 0);
}

TEST(RemotePrometheusTest, PromtoolFindsNothingToSayAboutTheMetrics) {
    const QString promtool = QStandardPaths::findExecutable(QStringLiteral("promtool"));
    if (promtool.isEmpty())
        GTEST_SKIP() << "promtool is not installed (the prometheus package brings it)";
    ServeProcess serve;
    ASSERT_TRUE(serve.Start({"serve", "--test-data", "--tick-ms", "50", "--http", "127.0.0.1:0"}))
        << serve.ErrorText().toStdString();
    QByteArray metrics;
    // Repeats until a tank reading is present, so that promtool checks the temperature series too
    // and not just what is served before the first sample.
    ASSERT_TRUE(WaitFor([&] {
        metrics = Exchange(serve.Port(), RequestText("GET", "/metrics")).body;
        return metrics.contains("korvel_temperature_celsius{sensor=\"tank\"}");
    }));
    QProcess check;
    check.start(promtool, {QStringLiteral("check"), QStringLiteral("metrics")});
    ASSERT_TRUE(check.waitForStarted(10000));
    check.write(metrics);
    // promtool reads its input to the end; with the channel left open it would keep waiting and
    // the wait below would run out.
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0);
    EXPECT_EQ(check.readAll(), QByteArray());
    EXPECT_EQ(serve.Terminate(), 0);
}

}  // namespace

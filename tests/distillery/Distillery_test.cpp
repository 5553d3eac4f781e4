// The distillery's documented monitoring (docs/prometheus): promtool accepts
// the configuration and the rules and the rules' own tests pass, and a real
// Prometheus with a quick copy of that configuration scrapes two korvelctl
// serve processes and fires "unit offline" for the one whose unit falls silent.

#include "sim/SimUnit.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/ServeProcess.h"
#include "tests/support/Wait.h"

#include <QDir>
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

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kDocs = QStringLiteral(KORVEL_SOURCE_DIR "/docs/prometheus/");
const QByteArray kToken = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";

// An unreadable file gives an empty array instead of a failure. In the offline test a missing
// document therefore shows up at the next Replace, whose check finds nothing to replace.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves this helper, not the test that called it. The macro returns without a
// value, so helpers that use it must be void.
void Write(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// Replaces `from` in `text`, which must hold it.
void Replace(QByteArray& text, const QByteArray& from, const QByteArray& to) {
    ASSERT_TRUE(text.contains(from)) << "the documented file no longer holds " << from.constData();
    // Every occurrence changes, so "for: 1m" becomes "for: 2s" in each rule that has it.
    text.replace(from, to);
}

struct ToolRun {
    // Stays -1 when promtool did not start, ran past the wait or crashed, so a check for 0 fails
    // in those cases too.
    int status = -1;
    QString output;
};

ToolRun Promtool(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("promtool"), arguments);
    ToolRun run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

class DistilleryTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* program : {"prometheus", "promtool"}) {
            if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
                GTEST_SKIP() << program << " is not installed (scripts/install-deps installs it)";
        }
        // Installed as the documentation says: the token beside the configuration.
        Write(dir.filePath(QStringLiteral("korvel-token")), kToken + '\n', 0600);
    }

    QString At(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Removed with the fixture, after the test's own locals are gone, so Prometheus has ended
    // before its data directory is deleted.
    QTemporaryDir dir;
};

TEST_F(DistilleryTest, PromtoolAcceptsTheDocumentedConfigurationAndRules) {
    // Both files land beside the token, because promtool's config check also looks at the rule and
    // credentials files that a configuration refers to.
    for (const char* name : {"prometheus.yml", "korvel-rules.yml"})
        Write(At(name), ReadAll(kDocs + QLatin1String(name)));
    const ToolRun config = Promtool({"check", "config", At("prometheus.yml")});
    EXPECT_EQ(config.status, 0) << config.output.toStdString();
    const ToolRun rules = Promtool({"check", "rules", At("korvel-rules.yml")});
    EXPECT_EQ(rules.status, 0) << rules.output.toStdString();
    // An exit status of 0 does not tell how many rules were read. Adding or removing a documented
    // rule means changing this count.
    EXPECT_TRUE(rules.output.contains(QStringLiteral("3 rules found")))
        << rules.output.toStdString();
    const ToolRun tests =
        Promtool({"test", "rules",
                  QStringLiteral(KORVEL_SOURCE_DIR "/tests/distillery/korvel-rules.test.yml")});
    EXPECT_EQ(tests.status, 0) << tests.output.toStdString();
}

// Runs one server on a loopback port and reads its state through the HTTP API. Start comes before
// the queries, as it picks the port they use.
class Prometheus {
public:
    ~Prometheus() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool Start(const QString& config, const QString& data) {
        port_ = FreeLoopbackPort();
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStandardPaths::findExecutable(QStringLiteral("prometheus")),
                       {QStringLiteral("--config.file=") + config,
                        QStringLiteral("--storage.tsdb.path=") + data,
                        QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port_)});
        // True means that the process exists, not that it already answers HTTP; callers have to
        // poll for the first reply.
        return process_.waitForStarted(10000);
    }

    // The list sits in different places: `data` itself, `data.result` for a query, `data.alerts`
    // for the alerts. A body that is not JSON, or has none of these, gives an empty array, so
    // polling callers just see nothing yet.
    QJsonArray Get(const QByteArray& path) {
        const QJsonObject reply =
            QJsonDocument::fromJson(Exchange(port_, RequestText("GET", path)).body).object();
        const QJsonValue data = reply[QStringLiteral("data")];
        return data.isArray() ? data.toArray()
               : data[QStringLiteral("result")].isArray()
                   ? data[QStringLiteral("result")].toArray()
                   : data[QStringLiteral("alerts")].toArray();
    }

    // The `unit` labels of the firing alerts named `name`.
    QStringList Firing(const QString& name) {
        QStringList units;
        for (const QJsonValue& alert : Get("/api/v1/alerts")) {
            const QJsonObject labels = alert[QStringLiteral("labels")].toObject();
            // An alert whose condition holds is "pending" until its `for` time has passed; those
            // are left out here.
            if (labels[QStringLiteral("alertname")] == name &&
                alert[QStringLiteral("state")] == QStringLiteral("firing"))
                units << labels[QStringLiteral("unit")].toString();
        }
        return units;
    }

    int TargetsUp() {
        int up = 0;
        // The comparison in PromQL drops series that do not match, so the size of the result is
        // the count: with one target up and one down it holds one element and the sum is 1. `up`
        // tells whether the scrape worked, not whether the unit answers.
        for (const QJsonValue& r : Get("/api/v1/query?query=" + QUrl::toPercentEncoding("up == 1")))
            up += r.isObject() ? 1 : 0;
        return up;
    }

    QString Output() { return QString::fromUtf8(process_.readAll()); }

private:
    QProcess process_;
    quint16 port_ = 0;
};

// EXPECT instead of ASSERT, because the function returns a value; after a failed start the unit is
// still handed out and the test goes on.
std::unique_ptr<SimUnit> StartedUnit() {
    SimOptions options;
    options.quiet = true;
    auto unit = std::make_unique<SimUnit>(options);
    EXPECT_TRUE(unit->StartPty()) << unit->ErrorText().toStdString();
    return unit;
}

TEST_F(DistilleryTest, PrometheusFiresUnitOfflineForTheUnitThatFellSilent) {
    const auto unitA = StartedUnit();
    const auto unitB = StartedUnit();
    ServeProcess serveA;
    ServeProcess serveB;
    for (auto [serve, unit] : {std::pair{&serveA, unitA.get()}, std::pair{&serveB, unitB.get()}}) {
        // Port 0 lets the system choose; the chosen ports are read back with Port() when the
        // targets are written.
        ASSERT_TRUE(serve->Start({"--port", unit->DevicePath(), "serve", "--tick-ms", "200",
                                  "--http", "127.0.0.1:0", "--token-file", At("korvel-token")}))
            << serve->ErrorText().toStdString();
    }

    // The documented files, quicker: scrapes, evaluations and waits of a second or two.
    QByteArray config = ReadAll(kDocs + QStringLiteral("prometheus.yml"));
    Replace(config, "scrape_interval: 15s", "scrape_interval: 1s");
    // Lowered along with the interval, since Prometheus refuses a scrape timeout longer than the
    // interval.
    Replace(config, "scrape_timeout: 10s", "scrape_timeout: 1s");
    Replace(config, "evaluation_interval: 15s", "evaluation_interval: 1s");
    const qsizetype targets = config.indexOf("    static_configs:\n");
    ASSERT_GE(targets, 0);
    // Everything from static_configs to the end of the file is dropped, so a setting documented
    // below it would not reach this test.
    config.truncate(targets);
    config += QStringLiteral(
                  "    static_configs:\n"
                  "      - targets: ['127.0.0.1:%1']\n"
                  "        labels:\n"
                  "          unit: column-a\n"
                  "      - targets: ['127.0.0.1:%2']\n"
                  "        labels:\n"
                  "          unit: column-b\n")
                  .arg(serveA.Port())
                  .arg(serveB.Port())
                  .toUtf8();
    Write(At("prometheus.yml"), config);
    QByteArray rules = ReadAll(kDocs + QStringLiteral("korvel-rules.yml"));
    Replace(rules, "for: 1m", "for: 2s");
    Write(At("korvel-rules.yml"), rules);

    Prometheus prometheus;
    ASSERT_TRUE(prometheus.Start(At("prometheus.yml"), At("data")));
    // Both must be up before the fault; otherwise the empty alert list below would also pass with
    // nothing scraped yet.
    ASSERT_TRUE(WaitFor([&] { return prometheus.TargetsUp() == 2; }, 30s))
        << prometheus.Output().toStdString();
    EXPECT_TRUE(prometheus.Firing(QStringLiteral("KorvelUnitOffline")).isEmpty());

    unitB->Control(QStringLiteral("fault silent 1000000"));
    EXPECT_TRUE(WaitFor(
        [&] {
            // The whole list is compared, so column-a firing as well would fail this.
            return prometheus.Firing(QStringLiteral("KorvelUnitOffline")) ==
                   QStringList{"column-b"};
        },
        30s))
        << prometheus.Firing(QStringLiteral("KorvelUnitOffline")).join(',').toStdString();
    EXPECT_EQ(serveA.Terminate(), 0);
    EXPECT_EQ(serveB.Terminate(), 0);
}

}  // namespace

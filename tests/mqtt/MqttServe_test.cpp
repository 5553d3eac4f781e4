// korvelctl serve publishing on a real mosquitto broker started by the test
// on a free loopback port, against simulated units on pseudo-terminals; what
// the broker delivers is read by a subscriber of the test's own.

#include "sim/SimUnit.h"
#include "tests/mqtt/MqttBroker.h"
#include "tests/mqtt/MqttSubscriber.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/ServeProcess.h"
#include "tests/support/Wait.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

// A payload that is not a JSON object gives an empty one, whose missing keys read as empty text, 0
// or false. A polling test therefore just keeps waiting.
QJsonObject JsonOf(const QByteArray& payload) {
    return QJsonDocument::fromJson(payload).object();
}

// The tank temperature of the latest state on `topic`, or NaN.
double LatestTank(const MqttSubscriber& subscriber, const QByteArray& topic) {
    // NaN equals nothing, so a wait such as LatestTank(...) == 78.5 stays false until a state with
    // that value has come. Exact comparison works because the temperatures chosen in these tests
    // are exact in binary.
    const std::optional<MqttReceived> m = subscriber.Latest(topic);
    if (!m)
        return std::nan("");
    return JsonOf(m->payload)["values"].toObject()[QStringLiteral("Тбак")].toDouble(std::nan(""));
}

// Asks over HTTP, which still answers while the broker is away.
QJsonObject HttpState(quint16 port) {
    return JsonOf(Exchange(port, RequestText("GET", "/api/v1/state")).body);
}

class MqttServeTest : public testing::Test {
protected:
    // A skip in SetUp also keeps the test body from running, so no test needs its own check for
    // mosquitto.
    void SetUp() override {
        if (MqttBroker::Program().isEmpty())
            GTEST_SKIP() << "mosquitto is not installed (scripts/install-deps installs it)";
    }

    // A simulated unit held still at `tank` °C.
    std::unique_ptr<SimUnit> Unit(double tank) {
        // The caller has to keep the returned unit alive while serve uses its pseudo-terminal. A
        // failed start is reported with EXPECT, since ASSERT cannot be used in a function that
        // returns a value.
        SimOptions options;
        options.quiet = true;
        auto unit = std::make_unique<SimUnit>(options);
        EXPECT_TRUE(unit->StartPty()) << unit->ErrorText().toStdString();
        // Frozen before the temperature is set, so that the simulation does not move it away and
        // tests can wait for the exact number.
        unit->Control(QStringLiteral("freeze on"));
        unit->Control(QStringLiteral("set tank %1").arg(tank));
        return unit;
    }

    bool StartServe(ServeProcess& serve, const SimUnit& unit, const QStringList& mqtt) {
        // HTTP port 0 lets the system choose, and tests ask serve.Port() for the result. The
        // broker's port is known from its construction, so this also works while the broker is not
        // running.
        return serve.Start(QStringList{"--port", unit.DevicePath(), "serve", "--tick-ms", "100",
                                       "--http", "127.0.0.1:0", "--mqtt",
                                       QStringLiteral("127.0.0.1:%1").arg(broker.Port())} +
                           mqtt);
    }

    static bool Says(ServeProcess& serve, const QString& words, int times = 1) {
        // Counts over the whole text so far, so a line from an earlier connection still matches.
        // To see a reconnection, ask for the second occurrence with `times` = 2.
        return WaitFor([&] { return serve.ErrorText().count(words) >= times; });
    }

    QString SecretFile(const QByteArray& text, mode_t mode) {
        // The counter gives each file a new name, so one test can hold several secrets with
        // different modes.
        const QString path = dir.filePath(QStringLiteral("secret%1").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

    // A test's own objects, serve and the units among them, are destroyed before these members, so
    // the broker outlives its clients. Among the members the broker goes before `dir`, which can
    // hold the certificates it was given.
    QTemporaryDir dir;
    MqttBroker broker;
    int files = 0;
};

TEST_F(MqttServeTest, RetainedDiscoveryStatesOfTheUnitAndOfflineWhenKilled) {
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    const auto unit = Unit(78.5);
    ServeProcess serve;
    ASSERT_TRUE(StartServe(serve, *unit, {"--unit-id", "col1"})) << serve.ErrorText().toStdString();
    ASSERT_TRUE(Says(serve, QStringLiteral("MQTT: connected to")))
        << serve.ErrorText().toStdString();

    // A subscriber that comes later gets what was retained.
    const QByteArray tankConfig = "homeassistant/sensor/korvel_col1_tank_temperature/config";
    // Proves that a state has been published before `late` subscribes, so that there is something
    // retained for it to receive.
    MqttSubscriber early;
    ASSERT_TRUE(early.Subscribe(broker.Port(), {"korvel/col1/state"}));
    ASSERT_TRUE(WaitFor([&] { return LatestTank(early, "korvel/col1/state") == 78.5; }));
    MqttSubscriber late;
    ASSERT_TRUE(late.Subscribe(broker.Port(), {"homeassistant/#", "korvel/col1/#"}));
    ASSERT_TRUE(WaitFor([&] {
        // Waits for a config that names the firmware and not for just any, because
        // DiscoveryMessages leaves sw_version out while the firmware is unknown.
        const auto config = late.Latest(tankConfig);
        return config && JsonOf(config->payload)["device"].toObject()["sw_version"] == "1.2";
    })) << "no retained config with the firmware";
    const auto config = late.Latest(tankConfig);
    // For an ordinary subscription the broker sets this flag only on messages it had stored
    // before, not on those it passes on live.
    EXPECT_TRUE(config->retained);
    EXPECT_EQ(JsonOf(config->payload)["state_topic"].toString(),
              QStringLiteral("korvel/col1/state"));
    // Each subscription's retained messages come on their own: wait for this one's.
    ASSERT_TRUE(WaitFor([&] { return late.Latest("korvel/col1/availability").has_value(); }));
    const auto online = late.Latest("korvel/col1/availability");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->payload, "online");
    EXPECT_TRUE(online->retained);
    for (const char* entity : {"binary_sensor/korvel_col1_alarm_tank",
                               "binary_sensor/korvel_col1_link", "sensor/korvel_col1_time"}) {
        const QByteArray topic = QByteArray("homeassistant/") + entity + "/config";
        // The configs arrive one by one, so each topic gets its own wait.
        EXPECT_TRUE(WaitFor([&] { return late.Latest(topic).has_value(); })) << entity;
        const auto m = late.Latest(topic);
        EXPECT_TRUE(m && m->retained && !m->payload.isEmpty()) << entity;
    }
    // Not logged by default: no sensor.
    const auto valve = late.Latest("homeassistant/sensor/korvel_col1_valve_power/config");
    // Both outcomes are right: an empty retained message clears the topic and is not stored, so a
    // late subscriber gets nothing, but one that was already subscribed sees the empty payload
    // pass.
    EXPECT_TRUE(!valve || valve->payload.isEmpty());

    ASSERT_TRUE(WaitFor([&] { return late.Latest("korvel/col1/state").has_value(); }));
    const QJsonObject state = JsonOf(late.Latest("korvel/col1/state")->payload);
    EXPECT_EQ(state["link"].toString(), QStringLiteral("ok"));
    EXPECT_EQ(state["mqtt"].toObject()["connected"].toBool(), true);
    EXPECT_GT(state["sample"].toInt(), 0);
    // Changed only after `late` has subscribed, so this value has to reach it as a live update.
    unit->Control(QStringLiteral("set tank 80.25"));
    EXPECT_TRUE(WaitFor([&] { return LatestTank(late, "korvel/col1/state") == 80.25; }));

    // Killed without a word: the broker sends the last will.
    serve.Kill();
    // The system closes the socket without an MQTT DISCONNECT, and that makes the broker publish
    // the will. The wait gets its own limit of 15 s.
    EXPECT_TRUE(WaitFor(
        [&] {
            const auto m = late.Latest("korvel/col1/availability");
            return m && m->payload == "offline";
        },
        15s))
        << broker.Output().toStdString();
}

TEST_F(MqttServeTest, AStoppedBrokerCountsTheDroppedSamplesAndTheRestartedOneGetsThemAgain) {
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    const auto unit = Unit(70);
    ServeProcess serve;
    // With room for only three samples the queue overflows soon after the broker is gone.
    ASSERT_TRUE(StartServe(serve, *unit, {"--unit-id", "col1", "--mqtt-queue", "3"}))
        << serve.ErrorText().toStdString();
    ASSERT_TRUE(Says(serve, QStringLiteral("MQTT: connected to")));

    broker.Stop();
    ASSERT_TRUE(WaitFor([&] {
        const QJsonObject mqtt = HttpState(serve.Port())["mqtt"].toObject();
        // Two dropped samples show that the queue filled up and that sampling went on without the
        // broker.
        return !mqtt["connected"].toBool() && mqtt["dropped"].toInt() >= 2;
    })) << serve.ErrorText().toStdString();
    EXPECT_TRUE(
        Says(serve, QStringLiteral("lost the connection to 127.0.0.1:%1").arg(broker.Port())));
    const QByteArray metrics = Exchange(serve.Port(), RequestText("GET", "/metrics")).body;
    EXPECT_TRUE(metrics.contains("korvel_mqtt_connected 0")) << metrics.constData();
    EXPECT_TRUE(metrics.contains("korvel_mqtt_dropped_samples_total ")) << metrics.constData();
    // The line break limits the match to a count of exactly 0.
    EXPECT_FALSE(metrics.contains("korvel_mqtt_dropped_samples_total 0\n")) << metrics.constData();

    // Read while the broker is still down, so the queued samples are not above this number; a
    // state with a higher one proves that new samples follow the queued ones.
    const int sampleBefore = HttpState(serve.Port())["sample"].toInt();
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    MqttSubscriber subscriber;
    // Subscribes before waiting for serve to reconnect, to catch as many of the queued samples as
    // possible. The broker keeps nothing across a restart, so no older state can turn up.
    ASSERT_TRUE(subscriber.Subscribe(broker.Port(), {"korvel/col1/#"}));
    EXPECT_TRUE(Says(serve, QStringLiteral("MQTT: connected to"), 2))
        << serve.ErrorText().toStdString();
    EXPECT_TRUE(WaitFor([&] {
        const auto state = subscriber.Latest("korvel/col1/state");
        return state && JsonOf(state->payload)["sample"].toInt() > sampleBefore;
    })) << serve.ErrorText().toStdString();
    EXPECT_TRUE(WaitFor([&] {
        const auto online = subscriber.Latest("korvel/col1/availability");
        return online && online->payload == "online";
    }));
    // The samples queued while it was away come first, in order.
    int previous = 0;
    for (const MqttReceived& m : subscriber.Messages()) {
        if (m.topic != "korvel/col1/state")
            continue;
        const int sample = JsonOf(m.payload)["sample"].toInt();
        // Strictly rising numbers rule out both repeats and a changed order. Gaps are allowed, as
        // dropped samples leave them.
        EXPECT_GT(sample, previous);
        previous = sample;
    }
    EXPECT_EQ(HttpState(serve.Port())["mqtt"].toObject()["connected"].toBool(), true);
    EXPECT_EQ(serve.Terminate(), 0);
}

TEST_F(MqttServeTest, APasswordFileMustBeOwnerOnlyAndTheBrokerTellsAWrongOne) {
    // Has to come before Start, which writes the password file's path into the configuration.
    ASSERT_TRUE(broker.RequirePassword(QStringLiteral("korvel"), QStringLiteral("s3cret pass")));
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    const auto unit = Unit(65);

    // Run directly and not through StartServe, because this process is expected to end by itself.
    QProcess open;
    // With KORVELCTL unset the program cannot start, and the wait below fails. The mode 0644 lets
    // others read the file, which is what must be refused.
    open.start(qEnvironmentVariable("KORVELCTL"),
               {"--port", unit->DevicePath(), "serve", "--http", "127.0.0.1:0", "--mqtt",
                QStringLiteral("127.0.0.1:%1").arg(broker.Port()), "--mqtt-user", "korvel",
                "--mqtt-password-file", SecretFile("s3cret pass\n", 0644)});
    ASSERT_TRUE(open.waitForFinished(10000));
    EXPECT_EQ(open.exitCode(), 2);
    const QString refused = QString::fromUtf8(open.readAllStandardError());
    EXPECT_TRUE(refused.contains(QStringLiteral("chmod 600"))) << refused.toStdString();
    // The message may name the file and the remedy but must not repeat the password.
    EXPECT_FALSE(refused.contains(QStringLiteral("s3cret"))) << refused.toStdString();

    ServeProcess wrong;
    ASSERT_TRUE(StartServe(wrong, *unit,
                           {"--unit-id", "col1", "--mqtt-user", "korvel", "--mqtt-password-file",
                            SecretFile("guess\n", 0600)}))
        << wrong.ErrorText().toStdString();
    EXPECT_TRUE(
        Says(wrong, QStringLiteral("refused the connection: Connection Refused: not authorised")))
        << wrong.ErrorText().toStdString();
    EXPECT_FALSE(wrong.ErrorText().contains(QStringLiteral("guess")));
    // A refused login is reported but does not end serve, which still stops in the ordinary way
    // with code 0.
    EXPECT_EQ(wrong.Terminate(), 0);

    // A new unit and another id, so that nothing from the refused run can satisfy the checks that
    // follow.
    const auto other = Unit(66);
    ServeProcess right;
    ASSERT_TRUE(StartServe(right, *other,
                           {"--unit-id", "col2", "--mqtt-user", "korvel", "--mqtt-password-file",
                            SecretFile("s3cret pass\n", 0600)}));
    EXPECT_TRUE(Says(right, QStringLiteral("MQTT: connected to")))
        << right.ErrorText().toStdString();
    MqttSubscriber subscriber;
    // The broker takes no anonymous clients in this test, so the subscriber logs in too. The empty
    // argument before the user is the CA file, unused without TLS.
    ASSERT_TRUE(subscriber.Subscribe(broker.Port(), {"korvel/col2/state"}, {},
                                     QStringLiteral("korvel"), QStringLiteral("s3cret pass")));
    EXPECT_TRUE(WaitFor([&] { return LatestTank(subscriber, "korvel/col2/state") == 66; }));
    EXPECT_FALSE(right.ErrorText().contains(QStringLiteral("s3cret")));
    EXPECT_EQ(right.Terminate(), 0);
}

// Runs openssl; true when it succeeded.
bool OpenSsl(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when openssl could not be started, so the exit code is looked
    // at only after a finished run.
    return process.waitForFinished(20000) && process.exitCode() == 0;
}

// A CA of its own, and a certificate for 127.0.0.1 signed by the first one.
bool MakeCertificates(const QTemporaryDir& dir) {
    const QString extensions = dir.filePath(QStringLiteral("san.cnf"));
    QFile san(extensions);
    san.open(QIODevice::WriteOnly);
    san.write("subjectAltName=IP:127.0.0.1\n");
    san.close();
    // -nodes leaves the keys without a passphrase, so nothing stops to ask for one.
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    // The order matters: the last command signs broker.csr with ca.pem and ca.key, so those must
    // exist by then. The chain ends at the first command that fails.
    return OpenSsl(QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", at("ca.key"), "-out", at("ca.pem"), "-days", "2", "-subj",
                               "/CN=Korvel test CA"}) &&
           OpenSsl(QStringList{"req", "-x509"} + ec +
                   QStringList{"-keyout", at("other.key"), "-out", at("other.pem"), "-days", "2",
                               "-subj", "/CN=Another CA"}) &&
           OpenSsl(QStringList{"req"} + ec +
                   QStringList{"-keyout", at("broker.key"), "-out", at("broker.csr"), "-subj",
                               "/CN=127.0.0.1"}) &&
           OpenSsl({"x509", "-req", "-in", at("broker.csr"), "-CA", at("ca.pem"), "-CAkey",
                    at("ca.key"), "-CAcreateserial", "-out", at("broker.pem"), "-days", "2",
                    "-extfile", extensions});
}

TEST_F(MqttServeTest, TlsChecksTheBrokersCertificateAgainstTheGivenCa) {
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl is not installed (scripts/install-deps installs it)";
    ASSERT_TRUE(MakeCertificates(dir));
    // Set before Start, which copies the three paths into the configuration. Start's own check
    // only opens a TCP connection, so it needs no certificate.
    broker.UseTls({dir.filePath("ca.pem"), dir.filePath("broker.pem"), dir.filePath("broker.key")});
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    const auto unit = Unit(72.5);

    // Given the CA that did not sign the broker's certificate, so verification has to fail even
    // though the broker itself is in order.
    ServeProcess stranger;
    ASSERT_TRUE(
        StartServe(stranger, *unit, {"--unit-id", "col1", "--mqtt-ca", dir.filePath("other.pem")}));
    EXPECT_TRUE(Says(stranger, QStringLiteral("certificate verify failed")))
        << stranger.ErrorText().toStdString();
    // Guards against a client that reports the bad certificate and then connects all the same.
    EXPECT_FALSE(stranger.ErrorText().contains(QStringLiteral("connected to")));
    EXPECT_EQ(stranger.Terminate(), 0);

    ServeProcess serve;
    ASSERT_TRUE(
        StartServe(serve, *unit, {"--unit-id", "col1", "--mqtt-ca", dir.filePath("ca.pem")}));
    EXPECT_TRUE(Says(serve, QStringLiteral("MQTT: connected to")))
        << serve.ErrorText().toStdString();
    MqttSubscriber subscriber;
    ASSERT_TRUE(subscriber.Subscribe(broker.Port(), {"korvel/col1/state"}, dir.filePath("ca.pem")));
    EXPECT_TRUE(WaitFor([&] { return LatestTank(subscriber, "korvel/col1/state") == 72.5; }));
    EXPECT_EQ(serve.Terminate(), 0);
}

TEST_F(MqttServeTest, TwoUnitsPublishUnderTheirOwnIdsWithoutMixing) {
    ASSERT_TRUE(broker.Start()) << broker.Output().toStdString();
    // Both temperatures are set before either serve starts, so every state, and not just the
    // latest, must carry its own unit's value.
    const auto first = Unit(61.5);
    const auto second = Unit(91.25);
    ServeProcess a;
    ServeProcess b;
    ASSERT_TRUE(StartServe(a, *first, {"--unit-id", "column-a"}));
    ASSERT_TRUE(StartServe(b, *second, {"--unit-id", "column-b"}));
    MqttSubscriber subscriber;
    ASSERT_TRUE(subscriber.Subscribe(broker.Port(), {"korvel/#", "homeassistant/#"}));
    ASSERT_TRUE(WaitFor([&] {
        return LatestTank(subscriber, "korvel/column-a/state") == 61.5 &&
               LatestTank(subscriber, "korvel/column-b/state") == 91.25;
    }));
    // The loop below proves little on a handful of messages, so it waits for more than 80 from the
    // two units.
    ASSERT_TRUE(WaitFor([&] { return subscriber.Messages().size() > 80; }));
    for (const MqttReceived& m : subscriber.Messages()) {
        const bool ofA = m.topic.contains("column-a");
        const bool ofB = m.topic.contains("column-b");
        // Each topic must name exactly one of the units; one with neither id or with both fails.
        EXPECT_NE(ofA, ofB) << m.topic.constData();
        if (m.topic.endsWith("/state")) {
            EXPECT_EQ(JsonOf(m.payload)["values"].toObject()[QStringLiteral("Тбак")].toDouble(),
                      ofA ? 61.5 : 91.25);
        }
        // Empty configs stand for sensors that are not logged and have no state_topic to compare.
        if (m.topic.endsWith("/config") && !m.payload.isEmpty()) {
            EXPECT_EQ(JsonOf(m.payload)["state_topic"].toString().contains("column-a"), ofA)
                << m.topic.constData();
        }
    }
    EXPECT_EQ(a.Terminate(), 0);
    EXPECT_EQ(b.Terminate(), 0);
}

TEST(MqttServeOptionsTest, UnusableOptionsAreRefusedWithUsageErrors) {
    // Each case pairs the arguments with a piece of the expected message. The unit ids with '/'
    // and '+' are refused because in a topic these separate levels or act as a wildcard.
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--mqtt", "127.0.0.1"}, "--mqtt wants HOST:PORT"},
        {{"--mqtt", "127.0.0.1:0"}, "--mqtt wants HOST:PORT"},
        {{"--mqtt", "broker/x:1883"}, "--mqtt wants HOST:PORT"},
        {{"--unit-id", "a"}, "--unit-id needs --mqtt"},
        {{"--mqtt", "127.0.0.1:1883", "--unit-id", "a/b"}, "Latin letters"},
        {{"--mqtt", "127.0.0.1:1883", "--unit-id", "x+"}, "Latin letters"},
        {{"--mqtt", "127.0.0.1:1883", "--mqtt-user", "u"}, "go together"},
        {{"--mqtt", "127.0.0.1:1883", "--mqtt-queue", "0"}, "--mqtt-queue"},
        {{"--mqtt", "127.0.0.1:1883", "--mqtt-user", "u", "--mqtt-password-file", "/nonexistent"},
         "/nonexistent"},
        {{"--mqtt", "127.0.0.1:1883", "--mqtt-ca", "/nonexistent.pem"}, "CA certificate"},
    };
    for (const auto& c : cases) {
        QProcess process;
        // The arguments shared by all cases stand apart from the table, so each case shows only
        // the options being refused.
        process.start(qEnvironmentVariable("KORVELCTL"),
                      QStringList{"serve", "--test-data", "--http", "127.0.0.1:0"} + c.arguments);
        // An option that was wrongly accepted would leave serve running, and this wait would time
        // out.
        ASSERT_TRUE(process.waitForFinished(10000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
    }
}

}  // namespace

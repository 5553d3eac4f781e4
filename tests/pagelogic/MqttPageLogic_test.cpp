/*
 * Broker, user, password, CA file and unit id texts are checked by MqttPageLogic and stored by
 * Apply, the password in a file of its own beside the MqttSettings section. Settings loaded back
 * are turned into an MqttConfig, with the password and a fallback id passed in separately. A
 * refused page writes nothing.
 */
#include "pagelogic/MqttPageLogic.h"
#include "mqtt/MqttSettings.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Texts = MqttPageLogic::Texts;

TEST(MqttPageLogicTest, ChecksRefuseTheFirstFieldThatCannotBeUsed) {
    QTemporaryDir dir;
    const QString ca = dir.filePath(QStringLiteral("ca.pem"));
    // Creates an empty file, closed again when the temporary goes away. That is enough for the CA
    // case to pass, so the check does not look at the contents.
    QFile(ca).open(QIODevice::WriteOnly);
    struct Case {
        const char* what;
        // In the order enabled, broker, user, password, CA file, unit id.
        Texts texts;
        std::optional<int> refused;
    } cases[] = {
        {"the defaults", {true, "127.0.0.1:1883", "", "", "", ""}, std::nullopt},
        {"a host name, a user, a CA and an id",
         {true, "broker.local:8883", "column-a", "pass word", ca, "column-a"},
         std::nullopt},
        {"IPv6", {true, "[::1]:1883", "", "", "", ""}, std::nullopt},
        {"no port", {true, "127.0.0.1", "", "", "", ""}, MqttPageLogic::kBroker},
        {"port 0", {true, "127.0.0.1:0", "", "", "", ""}, MqttPageLogic::kBroker},
        {"unbracketed IPv6", {true, "::1:1883", "", "", "", ""}, MqttPageLogic::kBroker},
        {"checked while off too", {false, "x", "", "", "", ""}, MqttPageLogic::kBroker},
        {"user without password", {true, "h:1", "u", "", "", ""}, MqttPageLogic::kUser},
        {"password without user", {true, "h:1", "", "p", "", ""}, MqttPageLogic::kUser},
        {"password with a line break", {true, "h:1", "u", "a\nb", "", ""}, MqttPageLogic::kUser},
        {"a CA that is not there",
         {true, "h:1", "", "", dir.filePath("none.pem"), ""},
         MqttPageLogic::kCaFile},
        {"a topic wildcard in the id", {true, "h:1", "", "", "", "a/+"}, MqttPageLogic::kUnitId},
        {"Cyrillic in the id", {true, "h:1", "", "", "", "колонна"}, MqttPageLogic::kUnitId},
    };
    for (const Case& c : cases) {
        const auto refusal = MqttPageLogic::Check(c.texts);
        // A refusal is reduced to its field number so that acceptance and refusal compare in one
        // step. User and password share the kUser field, whichever of the two is at fault.
        EXPECT_EQ(refusal ? std::optional<int>(refusal->field) : std::nullopt, c.refused) << c.what;
        if (refusal) {
            EXPECT_FALSE(refusal->message.isEmpty()) << c.what;
        }
    }
}

TEST(MqttPageLogicTest, ApplyStoresTheSectionAndThePasswordOwnerOnly) {
    SettingsStore store;
    MqttSettings taken;
    // Apply returns a refusal or nothing, so false means stored. The spaces around the broker and
    // the id are trimmed, while the one inside the password has to survive.
    ASSERT_FALSE(MqttPageLogic::Apply(
        {true, " broker.local:8883 ", "column-a", "s3cret pass", "", " column-a "}, store, taken));
    const MqttSettings stored = MqttSettings::Load(store);
    EXPECT_EQ(stored, taken);
    EXPECT_TRUE(stored.enabled);
    EXPECT_EQ(stored.broker, QStringLiteral("broker.local:8883"));
    EXPECT_EQ(stored.unitId, QStringLiteral("column-a"));
    EXPECT_EQ(MqttPageLogic::StoredPassword(store), QByteArray("s3cret pass"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(MqttSettings::PasswordPath(store)).constData(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(MqttPageLogic::Shown(stored, MqttPageLogic::StoredPassword(store)).password,
              QStringLiteral("s3cret pass"));

    // The broker text is split into host and port only here. The fallback id is ignored because
    // the section has one of its own.
    const MqttConfig config = stored.Config(MqttPageLogic::StoredPassword(store), "fallback");
    EXPECT_EQ(config.host, QStringLiteral("broker.local"));
    EXPECT_EQ(config.port, 8883);
    EXPECT_EQ(config.unitId, QStringLiteral("column-a"));
    EXPECT_TRUE(MqttConfigProblem(config).isEmpty()) << MqttConfigProblem(config).toStdString();

    // Without a user the password file goes, and the id falls back.
    ASSERT_FALSE(MqttPageLogic::Apply({false, "127.0.0.1:1883", "", "", "", ""}, store, taken));
    // The file has to be removed, not just left unused, or the old password would remain on disk.
    EXPECT_FALSE(QFile::exists(MqttSettings::PasswordPath(store)));
    EXPECT_EQ(MqttSettings::Load(store).Config({}, "fallback").unitId, QStringLiteral("fallback"));
    EXPECT_FALSE(MqttSettings::Load(store).enabled);

    // A refused page stores nothing.
    EXPECT_TRUE(MqttPageLogic::Apply({true, "nowhere", "", "", "", ""}, store, taken));
    // The refused texts had the page switched on, so a stored flag that is still off shows that
    // nothing was written.
    EXPECT_FALSE(MqttSettings::Load(store).enabled);
}

TEST(MqttPageLogicTest, AnUnsetSectionIsOffOnLoopback) {
    SettingsStore store;
    const MqttSettings settings = MqttSettings::Load(store);
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.broker, QStringLiteral("127.0.0.1:1883"));
    EXPECT_TRUE(MqttPageLogic::StoredPassword(store).isEmpty());
}

}  // namespace

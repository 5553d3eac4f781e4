/*
 * Exercises the rules of the remote page: which combinations of form texts are refused, what an
 * accepted page leaves in the settings and on disk, and what a load makes of absent or
 * out-of-range values. The tests hand plain texts or stored integers to static calls and read the
 * outcome back through RemoteSettings, with no widgets involved. In the storing test the accepted
 * page has to come first: the later refusal is checked against the port it stored, and the last
 * apply against the token file it created.
 */
#include "pagelogic/RemotePageLogic.h"
#include "platform/SettingsStore.h"
#include "remote/RemoteSection.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Texts = RemotePageLogic::Texts;

const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");

// The smallest page that passes while switched on, since loopback may be served without a token.
// The texts are filled by position (enabled, address, port, token, certificate, key, allowed
// hosts), so a field inserted in the middle shifts the values in the rows below.
Texts Valid() {
    return {true,
            QStringLiteral("127.0.0.1"),
            QStringLiteral("8080"),
            QString(),
            QString(),
            QString(),
            QString()};
}

TEST(RemotePageLogicTest, ChecksRefuseTheFirstFieldThatCannotBeServed) {
    struct Case {
        const char* what;
        Texts texts;
        // Empty when the page must pass, otherwise the field the refusal must name. A key without
        // a certificate is reported on the certificate field too.
        std::optional<int> refused;
    } cases[] = {
        {"loopback without a token", Valid(), std::nullopt},
        {"IPv6 loopback", {true, "::1", "8080", "", "", "", ""}, std::nullopt},
        {"no address", {true, "", "8080", "", "", "", ""}, RemotePageLogic::kAddress},
        {"a name", {true, "still.local", "8080", "", "", "", ""}, RemotePageLogic::kAddress},
        {"port 0", {true, "127.0.0.1", "0", "", "", "", ""}, RemotePageLogic::kPort},
        {"port 65536", {true, "127.0.0.1", "65536", "", "", "", ""}, RemotePageLogic::kPort},
        {"port text", {true, "127.0.0.1", "80a", "", "", "", ""}, RemotePageLogic::kPort},
        {"any address without a token",
         {true, "0.0.0.0", "8080", "", "", "", ""},
         RemotePageLogic::kAddress},
        {"any address with a token", {true, "0.0.0.0", "8080", kToken, "", "", ""}, std::nullopt},
        {"any address while off", {false, "0.0.0.0", "8080", "", "", "", ""}, std::nullopt},
        {"certificate without key",
         {true, "127.0.0.1", "8080", "", "c.pem", "", ""},
         RemotePageLogic::kTlsCert},
        {"key without certificate",
         {true, "127.0.0.1", "8080", "", "", "k.pem", ""},
         RemotePageLogic::kTlsCert},
        {"both TLS files", {true, "127.0.0.1", "8080", "", "c.pem", "k.pem", ""}, std::nullopt},
        {"server names",
         {true, "127.0.0.1", "8080", "", "", "", " still.local, proxy.lan:443 [::1]:80 "},
         std::nullopt},
        {"a server name with a path",
         {true, "127.0.0.1", "8080", "", "", "", "still.local/x"},
         RemotePageLogic::kAllowedHosts},
        {"a server name with a bad port",
         {true, "127.0.0.1", "8080", "", "", "", "still.local:99999"},
         RemotePageLogic::kAllowedHosts},
    };
    for (const Case& c : cases) {
        const auto refusal = RemotePageLogic::Check(c.texts);
        // Reduces a refusal to its field number so that passing and refused rows share one
        // comparison; the field is read only if there is a refusal.
        EXPECT_EQ(refusal ? std::optional<int>(refusal->field) : std::nullopt, c.refused) << c.what;
        if (refusal) {
            EXPECT_FALSE(refusal->message.isEmpty()) << c.what;
        }
    }
}

TEST(RemotePageLogicTest, ApplyStoresTheSectionAndTheTokenInAnOwnerOnlyFile) {
    SettingsStore store;
    // The spaces around the address and after the comma must be gone after Apply: the names become
    // two list entries and are shown again joined by one space.
    Texts texts{true,
                QStringLiteral(" 0.0.0.0 "),
                QStringLiteral("9090"),
                kToken,
                QStringLiteral("/etc/c.pem"),
                QStringLiteral("/etc/k.pem"),
                QStringLiteral("still.local,  proxy.lan:443")};
    RemoteSettings taken;
    // Apply returns the refusal, so an empty result means success.
    ASSERT_FALSE(RemotePageLogic::Apply(texts, store, taken));
    EXPECT_TRUE(taken.enabled);
    EXPECT_EQ(taken.allowedHosts, QStringList({"still.local", "proxy.lan:443"}));
    EXPECT_EQ(taken.Config({}).allowedHosts, taken.allowedHosts);
    EXPECT_EQ(RemotePageLogic::Shown(taken, {}).allowedHosts,
              QStringLiteral("still.local proxy.lan:443"));
    EXPECT_EQ(taken.address, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(taken.port, 9090);
    // A second store object reads the section back, so the values must have got beyond the first
    // one.
    EXPECT_EQ(RemoteSettings::Load(SettingsStore()), taken);
    EXPECT_EQ(SettingsStore().ReadInt(keys::remote::kSection, keys::remote::kPort), 9090);

    const QString tokenFile = RemoteSettings::TokenPath(store);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(tokenFile).constData(), &status), 0);
    // The mask drops the file type bits of st_mode; what is left must be read and write for the
    // owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(RemotePageLogic::StoredToken(store), kToken.toLatin1());
    // The token is no value of the settings file.
    QFile settings(store.FilePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains(kToken.toLatin1()));
    EXPECT_EQ(RemotePageLogic::Shown(taken, RemotePageLogic::StoredToken(store)).token, kToken);

    // A refused page stores nothing; an empty token removes its file.
    texts.port = QStringLiteral("0");
    EXPECT_TRUE(RemotePageLogic::Apply(texts, store, taken));
    EXPECT_EQ(RemoteSettings::Load(store).port, 9090);
    texts = Valid();
    ASSERT_FALSE(RemotePageLogic::Apply(texts, store, taken));
    EXPECT_FALSE(QFile::exists(tokenFile));
}

TEST(RemotePageLogicTest, TheRemoteViewIsOffUntilTurnedOnAndBadStoredValuesReadAsDefaults) {
    SettingsStore store;
    // Needs a store without a remote section: the values the test above ends with would turn the
    // view on here.
    const RemoteSettings fresh = RemoteSettings::Load(store);
    EXPECT_FALSE(fresh.enabled);
    EXPECT_EQ(fresh.address, QStringLiteral("127.0.0.1"));
    // 70000 exceeds 65535, the largest port, and 7 is neither 0 nor 1, so the port must read as
    // its default and the switch as off.
    store.WriteInt(keys::remote::kSection, keys::remote::kPort, 70000);
    store.WriteInt(keys::remote::kSection, keys::remote::kEnabled, 7);
    EXPECT_EQ(RemoteSettings::Load(store).port, RemoteSettings::kDefaultPort);
    EXPECT_FALSE(RemoteSettings::Load(store).enabled);
}

}  // namespace

// The remote view against a hostile network and a hostile web page: a page
// of another site that a rebound name led to the server, clients that hold
// connections open without finishing a request or a TLS handshake, and
// requests that end a connection or come several in one write.
#include "remote/RemoteServer.h"
#include "remote/RemoteState.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/PublishedState.h"
#include "tests/remote/RawClient.h"
#include "tests/remote/ServerFixture.h"
#include "tests/remote/TestCertificate.h"
#include "tests/support/Wait.h"

#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

class RemoteDefenceTest : public ServerFixture {
protected:
    void Start(const RemoteConfig& config = {}) { ServerFixture::Start(config); }
    QByteArray Own() const { return "127.0.0.1:" + QByteArray::number(port); }
    // One request written out, Host and all, and the status of its answer.
    int Status(const QByteArray& request) { return Exchange(port, request).status; }
};

QByteArray Request(const QByteArray& method, const QByteArray& path, const QByteArray& host,
                   const QByteArray& headers = {}) {
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\n";
    if (!host.isNull())
        text += "host: " + host + "\r\n";  // as given: HttpConnection adds no port to it
    text += headers;
    if (method == "POST")
        text += "Content-Length: 0\r\n";
    return text + "\r\n";
}

TEST_F(RemoteDefenceTest, OnlyTheServersOwnHostNamesAreAnswered) {
    RemoteConfig config;
    config.allowedHosts = {QStringLiteral("still.local"), QStringLiteral("proxy.lan:443")};
    Start(config);
    const QByteArray p = QByteArray::number(port);
    struct Case {
        QByteArray host;
        int status;
    } cases[] = {
        {"127.0.0.1:" + p, 200},
        {"[::1]:" + p, 200},
        {"localhost:" + p, 200},
        {"LocalHost:" + p, 200},
        {"still.local:" + p, 200},
        {"STILL.local:" + p, 200},
        {"proxy.lan:443", 200},
        {"evil.example", 421},
        {"evil.example:" + p, 421},
        {"127.0.0.1", 421},  // port 80
        {"127.0.0.1:1", 421},
        {"localhost.evil.example:" + p, 421},
        {"still.local", 421},
        {"proxy.lan:" + p, 421},
        {"user@127.0.0.1:" + p, 421},
        {"127.0.0.1:" + p + "/x", 421},
        {"", 421},
        {QByteArray(), 421},
    };
    for (const Case& c : cases) {
        const HttpReply reply = Exchange(port, Request("GET", "/api/v1/state", c.host));
        EXPECT_EQ(reply.status, c.status) << c.host.data();
        if (c.status != 200) {
            EXPECT_FALSE(reply.body.contains("20.5")) << c.host.data();
            EXPECT_EQ(reply.Header("Connection"), "close") << c.host.data();
        }
    }
}

TEST_F(RemoteDefenceTest, ARebindingPageCannotStopTheUnit) {
    Start();
    const QByteArray evil = "evil.example:" + QByteArray::number(port);
    // What a page of another site sends once its name leads here.
    EXPECT_EQ(Status(Request("POST", "/api/v1/stop", evil,
                             "Origin: http://" + evil + "\r\nX-Korvel-Stop: 1\r\n")),
              421);
    struct Case {
        QByteArray origin;
        int status;
    } cases[] = {
        {"Origin: http://" + evil + "\r\n", 403},   {"Origin: null\r\n", 403},
        {"Origin: https://" + Own() + "\r\n", 403}, {"Origin: http://127.0.0.1:1\r\n", 403},
        {"Origin: http://" + Own() + "\r\n", 202},  {{}, 202},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Status(Request("POST", "/api/v1/stop", Own(), c.origin + "X-Korvel-Stop: 1\r\n")),
                  c.status)
            << c.origin.data();
    EXPECT_TRUE(WaitFor([&] { return Stops().size() == 2; }));
    EXPECT_EQ(Stops().size(), 2);
}

TEST_F(RemoteDefenceTest, TricklingConnectionsFromOneAddressLockNobodyOut) {
    RemoteConfig config;
    config.requestTimeoutMs = 1000;
    Start(config);
    // 256 connections that never finish a request, from one address.
    std::vector<std::unique_ptr<RawClient>> attackers;
    for (int k = 0; k < 256; ++k) {
        attackers.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(attackers.back()->Connect(port));
        attackers.back()->Send("G");
    }
    // A viewer and a scrape from another address are served meanwhile.
    HttpConnection viewer(port, QHostAddress(QStringLiteral("127.0.0.2")));
    viewer.Send(RequestText("GET", "/api/v1/state"));
    EXPECT_EQ(viewer.ReadHead(), 200);
    HttpConnection scrape(port, QHostAddress(QStringLiteral("127.0.0.3")));
    scrape.Send(RequestText("GET", "/metrics"));
    EXPECT_EQ(scrape.ReadHead(), 200);

    // Only 16 of them are kept, and those only for a request's time however
    // often they send a byte.
    const auto open = [&] {
        int count = 0;
        for (auto& attacker : attackers) {
            if (!attacker->Closed())
                ++count;
        }
        return count;
    };
    EXPECT_TRUE(WaitFor([&] { return open() <= 16; }, 5s)) << open();
    EXPECT_TRUE(WaitFor(
        [&] {
            for (auto& attacker : attackers)
                attacker->Send("E");
            return open() == 0;
        },
        10s))
        << open();
    EXPECT_TRUE(attackers.front()->Received().isEmpty() ||
                attackers.front()->Received().startsWith("HTTP/1.1 408"));
    // The address may come again once its connections are gone.
    EXPECT_EQ(Status(RequestText("GET", "/api/v1/state").replace("127.0.0.1", Own())), 200);
}

TEST_F(RemoteDefenceTest, AConnectionEndsWhenTheClientAsksAndPipelinedRequestsAreEachAnswered) {
    Start();
    RawClient closing;
    ASSERT_TRUE(closing.Connect(port));
    closing.Send(Request("GET", "/api/v1/state", Own(), "Connection: close\r\n"));
    EXPECT_TRUE(closing.Closed(5000));
    EXPECT_TRUE(closing.Received().startsWith("HTTP/1.1 200")) << closing.Received().data();
    EXPECT_TRUE(closing.Received().toLower().contains("connection: close"));

    RawClient pipelined;
    ASSERT_TRUE(pipelined.Connect(port));
    // Twelve requests of a browser's size: together more than a body may hold.
    const QByteArray accept =
        "Accept: application/json, text/plain;q=0.9, */*;q=0.1\r\n"
        "User-Agent: a browser of ordinary length/1.0\r\n";
    QByteArray twelve;
    for (int k = 0; k < 12; ++k)
        twelve += Request("GET", k % 2 ? "/api/v1/state" : "/metrics", Own(), accept);
    ASSERT_GT(twelve.size(), 1024);
    // A stop with a body, then one more request, in the same write.
    twelve += Request("POST", "/api/v1/stop", Own(), "X-Korvel-Stop: 1\r\n")
                  .replace("Content-Length: 0", "Content-Length: 5") +
              "abcde" + Request("GET", "/nothing", Own());
    pipelined.Send(twelve);
    EXPECT_TRUE(pipelined.ReadUntil("HTTP/1.1 404"));
    const QByteArray all = pipelined.Received();
    EXPECT_EQ(all.count("HTTP/1.1 200"), 12);
    EXPECT_EQ(all.count("HTTP/1.1 202"), 1);
    EXPECT_FALSE(all.contains("HTTP/1.1 413"));
    EXPECT_LT(all.indexOf("HTTP/1.1 202"), all.indexOf("HTTP/1.1 404"));
    EXPECT_FALSE(pipelined.Closed());

    // Requests after one that asked to close go unanswered.
    RawClient closeFirst;
    ASSERT_TRUE(closeFirst.Connect(port));
    closeFirst.Send(Request("GET", "/metrics", Own(), "Connection: close\r\n") +
                    Request("POST", "/api/v1/stop", Own(), "X-Korvel-Stop: 1\r\n"));
    EXPECT_TRUE(closeFirst.Closed(5000));
    EXPECT_EQ(closeFirst.Received().count("HTTP/1.1 "), 1);
    EXPECT_TRUE(WaitFor([&] { return Stops().size() == 1; }));
    // A body of unknown length is refused rather than followed.
    EXPECT_EQ(Status(Request("POST", "/api/v1/stop", Own(),
                             "X-Korvel-Stop: 1\r\nTransfer-Encoding: chunked\r\n")
                         .replace("Content-Length: 0\r\n", "") +
                     "5\r\nabcde\r\n0\r\n\r\n"),
              411);
    EXPECT_EQ(Stops().size(), 1);
}

// A TLS client's answer to GET /api/v1/state, or empty.
QByteArray SecureState(quint16 port, const char* from = "127.0.0.1") {
    QSslSocket secure;
    secure.setPeerVerifyMode(QSslSocket::VerifyNone);
    secure.bind(QHostAddress(QString::fromLatin1(from)));
    secure.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!secure.waitForEncrypted(5000))
        return {};
    secure.write("GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                 "\r\n\r\n");
    QByteArray reply;
    WaitFor(
        [&] {
            secure.waitForReadyRead(50);
            reply += secure.readAll();
            return reply.contains("\"sample\":1");
        },
        5s);
    return reply;
}

TEST_F(RemoteDefenceTest, UnfinishedTlsHandshakesTimeOutAndNeverStopTheListener) {
    QTemporaryDir dir;
    RemoteConfig config;
    config.tlsCert = dir.filePath(QStringLiteral("cert.pem"));
    config.tlsKey = dir.filePath(QStringLiteral("key.pem"));
    if (!MakeCertificate(config.tlsCert, config.tlsKey))
        GTEST_SKIP() << "openssl is not installed (scripts/install-deps installs it)";
    config.handshakeTimeoutMs = 500;
    Start(config);
    // A burst: plain HTTP to the TLS port, and connections that send nothing.
    std::vector<std::unique_ptr<RawClient>> burst;
    for (int k = 0; k < 100; ++k) {
        burst.push_back(std::make_unique<RawClient>());
        ASSERT_TRUE(burst.back()->Connect(port));
        if (k < 40)
            burst.back()->Send(RequestText("GET", "/api/v1/state"));
    }
    // They count against their address's connections, not everybody's.
    EXPECT_TRUE(SecureState(port, "127.0.0.2").startsWith("HTTP/1.1 200"));
    // The silent ones are cut off after the handshake's time.
    EXPECT_TRUE(WaitFor(
        [&] {
            for (auto& client : burst) {
                if (!client->Closed())
                    return false;
            }
            return true;
        },
        10s));
    burst.clear();
    // After the attacker leaves, the next client is served.
    EXPECT_TRUE(SecureState(port).startsWith("HTTP/1.1 200"));
}

}  // namespace

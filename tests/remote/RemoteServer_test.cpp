#include "remote/RemoteServer.h"
#include "remote/RemoteState.h"
#include "remote/RemoteToken.h"
#include "tests/remote/HttpClient.h"
#include "tests/remote/PublishedState.h"
#include "tests/remote/ServerFixture.h"
#include "tests/remote/TestCertificate.h"
#include "tests/support/Wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

const QByteArray kToken = "0123456789abcdef0123456789abcdef";

class RemoteServerTest : public ServerFixture {
protected:
    using ServerFixture::Start;
    void Start(QByteArray token = {}, int idleTimeoutMs = 30000) {
        RemoteConfig config;
        config.token = std::move(token);
        config.idleTimeoutMs = idleTimeoutMs;
        Start(config);
    }
    HttpReply Get(const QByteArray& path, const QByteArray& headers = {}) {
        return Exchange(port, RequestText("GET", path, headers));
    }
};

TEST_F(RemoteServerTest, WithATokenEveryEndpointRefusesARequestWithoutIt) {
    Start(kToken);
    const QByteArray bearer = "Authorization: Bearer " + kToken + "\r\n";
    const QByteArray cookie = "Cookie: korvel_token=" + kToken + "\r\n";
    struct Case {
        const char* method;
        const char* path;
        QByteArray headers;
        int status;
    } cases[] = {
        {"GET", "/api/v1/state", {}, 401},
        {"GET", "/api/v1/state", "Authorization: Bearer 0123456789abcdef0123456789abcdee\r\n", 401},
        {"GET", "/api/v1/state", "Authorization: Bearer " + kToken.left(31) + "\r\n", 401},
        {"GET", "/api/v1/state", "Authorization: Basic " + kToken + "\r\n", 401},
        {"GET", "/api/v1/state", bearer, 200},
        {"GET", "/api/v1/state", cookie, 200},
        {"GET", "/metrics", {}, 401},
        {"GET", "/metrics", bearer, 200},
        {"GET", "/api/v1/history?from=0&to=10&points=5", {}, 401},
        {"GET", "/api/v1/history?from=0&to=10&points=5", bearer, 200},
        // The page itself answers with the form that takes the token, and no data.
        {"GET", "/", {}, 401},
        {"GET", "/", cookie, 200},
        // A stop needs the token in a header: the page's cookie does not do.
        {"POST", "/api/v1/stop", {}, 401},
        {"POST", "/api/v1/stop", cookie, 401},
        {"POST", "/api/v1/stop", bearer, 202},
        {"GET", "/api/v1/stop", bearer, 405},
        {"PUT", "/api/v1/stop", bearer, 405},
        {"DELETE", "/api/v1/stop", bearer, 405},
        {"POST", "/api/v1/state", bearer, 405},
        {"GET", "/api/v1/nothing", bearer, 404},
    };
    for (const Case& c : cases) {
        const HttpReply reply = Exchange(port, RequestText(c.method, c.path, c.headers));
        EXPECT_EQ(reply.status, c.status) << c.method << ' ' << c.path << ' ' << c.headers.data();
        if (reply.status == 401) {
            EXPECT_FALSE(reply.body.contains("20.5")) << c.path;
        }
    }
    EXPECT_EQ(Stops(), QStringList{QStringLiteral("127.0.0.1")});
}

TEST_F(RemoteServerTest, ThePageTakesTheTokenOnceIntoAStrictHttpOnlyCookie) {
    Start(kToken);
    const HttpReply wrong = Exchange(
        port, RequestText("POST", "/login", "Content-Type: application/x-www-form-urlencoded\r\n",
                          "token=" + kToken.left(31) + "0"));
    EXPECT_EQ(wrong.status, 401);
    EXPECT_TRUE(wrong.Header("Set-Cookie").isEmpty());

    const HttpReply right = Exchange(
        port, RequestText("POST", "/login", "Content-Type: application/x-www-form-urlencoded\r\n",
                          "token=" + kToken));
    EXPECT_EQ(right.status, 303);
    EXPECT_EQ(right.Header("Location"), "/");
    const QByteArray cookie = right.Header("Set-Cookie");
    EXPECT_TRUE(cookie.startsWith("korvel_token=" + kToken + ";")) << cookie.data();
    EXPECT_TRUE(cookie.contains("HttpOnly")) << cookie.data();
    EXPECT_TRUE(cookie.contains("SameSite=Strict")) << cookie.data();
    EXPECT_FALSE(right.Header("Location").contains(kToken));
}

TEST_F(RemoteServerTest, WithoutATokenOnLoopbackTheDataIsOpenButAStopNeedsItsHeader) {
    Start();
    const HttpReply state = Get("/api/v1/state");
    ASSERT_EQ(state.status, 200);
    const QJsonObject json = QJsonDocument::fromJson(state.body).object();
    EXPECT_EQ(json.value(QStringLiteral("sample")).toInt(), 1);
    EXPECT_EQ(json.value(QStringLiteral("link")).toString(), QStringLiteral("ok"));
    EXPECT_DOUBLE_EQ(
        json.value(QStringLiteral("values")).toObject().value(QStringLiteral("Тбак")).toDouble(),
        20.5);

    // A form of another site can post, but cannot add a header.
    EXPECT_EQ(Exchange(port, RequestText("POST", "/api/v1/stop")).status, 401);
    EXPECT_EQ(Exchange(port, RequestText("POST", "/api/v1/stop", "X-Korvel-Stop: 1\r\n")).status,
              202);
    EXPECT_EQ(Stops().size(), 1);
}

TEST_F(RemoteServerTest, OversizedHeadersAndBodiesAreRefused) {
    Start();
    const QByteArray bigHeader = "X-Filler: " + QByteArray(9000, 'a') + "\r\n";
    EXPECT_EQ(Get("/api/v1/state", bigHeader).status, 431);
    // Just under the limit is still served.
    EXPECT_EQ(Get("/api/v1/state", "X-Filler: " + QByteArray(7000, 'a') + "\r\n").status, 200);
    const QByteArray longPath = "/api/v1/state?" + QByteArray(9000, 'q');
    EXPECT_EQ(Get(longPath).status, 431);

    const QByteArray stop = "X-Korvel-Stop: 1\r\n";
    EXPECT_EQ(
        Exchange(port, RequestText("POST", "/api/v1/stop", stop, QByteArray(1025, 'b'))).status,
        413);
    EXPECT_EQ(
        Exchange(port, RequestText("POST", "/api/v1/stop", stop, QByteArray(1024, 'b'))).status,
        202);
    // A body far beyond the limit is refused before it is all sent.
    HttpConnection big(port);
    big.Send(
        "POST /api/v1/stop HTTP/1.1\r\nHost: x\r\nX-Korvel-Stop: 1\r\nContent-Length: "
        "10000000\r\n\r\n" +
        QByteArray(64 * 1024, 'c'));
    EXPECT_EQ(big.ReadHead(), 413);
    EXPECT_TRUE(big.WaitClosed());
    EXPECT_EQ(Stops().size(), 1);
}

TEST_F(RemoteServerTest, TheSixtyFifthStreamIsRefusedAndStreamsCarryEachSample) {
    RemoteConfig config;
    config.maxConnectionsPerAddress = 100;
    Start(config);
    std::vector<std::unique_ptr<HttpConnection>> streams;
    for (int k = 0; k < 64; ++k) {
        streams.push_back(std::make_unique<HttpConnection>(port));
        streams.back()->Send(RequestText("GET", "/api/v1/stream"));
        ASSERT_EQ(streams.back()->ReadHead(), 200) << "stream " << k;
    }
    EXPECT_TRUE(WaitFor([&] { return server->Viewers() == 64; }));
    EXPECT_EQ(Get("/api/v1/stream").status, 503);

    server->Publish(StateOfSample(2, 21.25));
    for (auto& stream : streams)
        EXPECT_TRUE(stream->ReadUntil("\"sample\":2"));
    EXPECT_TRUE(streams.front()->Received().contains("text/event-stream"));

    streams.pop_back();
    EXPECT_TRUE(WaitFor([&] { return server->Viewers() == 63; }));
    HttpConnection another(port);
    another.Send(RequestText("GET", "/api/v1/stream"));
    EXPECT_EQ(another.ReadHead(), 200);
}

TEST_F(RemoteServerTest, AStreamWhoseClientNeverReadsIsDropped) {
    Start();
    // A client with a tiny receive buffer that never reads.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const QByteArray request =
        "GET /api/v1/stream HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n";
    ASSERT_EQ(::write(fd, request.constData(), request.size()), request.size());
    ASSERT_TRUE(WaitFor([&] { return server->Viewers() == 1; }));

    long long number = 2;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (int k = 0; k < 200; ++k)
                server->Publish(StateOfSample(number++, 20.0));
            return server->Viewers() == 0;
        },
        20s));
    ::close(fd);
    // The server goes on serving others.
    EXPECT_EQ(Get("/api/v1/state").status, 200);
}

TEST_F(RemoteServerTest, AnIdleConnectionIsClosed) {
    Start({}, 300);
    HttpConnection idle(port);
    ASSERT_TRUE(idle.Connected());
    idle.Send("GET /api/v1/st");
    EXPECT_TRUE(idle.WaitClosed(5000));
}

TEST(RemoteTlsTest, WithACertificateItServesHttpsOnly) {
    QTemporaryDir dir;
    RemoteConfig config;
    config.tlsCert = dir.filePath(QStringLiteral("cert.pem"));
    config.tlsKey = dir.filePath(QStringLiteral("key.pem"));
    if (!MakeCertificate(config.tlsCert, config.tlsKey))
        GTEST_SKIP() << "openssl is not installed (scripts/install-deps installs it)";
    RemoteServer server(config);
    QString error;
    ASSERT_TRUE(server.Start(error)) << error.toStdString();
    server.Publish(StateOfSample(7, 30.0));

    QSslSocket secure;
    secure.setPeerVerifyMode(QSslSocket::VerifyNone);
    secure.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(secure.waitForEncrypted(10000)) << secure.errorString().toStdString();
    secure.write("GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1:" +
                 QByteArray::number(server.Port()) + "\r\n\r\n");
    QByteArray reply;
    EXPECT_TRUE(WaitFor([&] {
        secure.waitForReadyRead(100);
        reply += secure.readAll();
        return reply.contains("\"sample\":7");
    }));
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.left(40).data();

    // Plain HTTP gets no answer.
    EXPECT_EQ(Exchange(server.Port(), RequestText("GET", "/api/v1/state"), 1500).status, 0);

    // A key that is no key is refused at the start.
    RemoteConfig broken = config;
    broken.tlsKey = config.tlsCert;
    RemoteServer refused(broken);
    EXPECT_FALSE(refused.Start(error));
    EXPECT_TRUE(error.contains(QStringLiteral("private key"))) << error.toStdString();
}

TEST(RemoteConfigTest, AnotherAddressThanLoopbackNeedsAToken) {
    RemoteConfig config;
    config.address = QHostAddress(QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(RemoteConfigProblem(config).isEmpty());
    RemoteServer server(config);
    QString error;
    EXPECT_FALSE(server.Start(error));
    EXPECT_TRUE(error.contains(QStringLiteral("token"))) << error.toStdString();
    config.token = kToken;
    EXPECT_TRUE(RemoteConfigProblem(config).isEmpty());
    config.address = QHostAddress(QStringLiteral("::1"));
    config.token.clear();
    EXPECT_TRUE(RemoteConfigProblem(config).isEmpty());
}

}  // namespace

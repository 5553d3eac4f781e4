/*
 * Runs mosquitto as a child process on a loopback port chosen once, at construction.
 * RequirePassword and UseTls only store settings that Start writes into the configuration, so they
 * must come before it. Start then tries connections until one succeeds. Stop keeps the port and
 * the settings, so a further Start serves the same address.
 */
#include "tests/mqtt/MqttBroker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include <pwd.h>
#include <unistd.h>

namespace {

// Listening on port 0 makes the system pick an unused port; the probe closes on return, so that
// the broker can bind it.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool Accepts(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(200);
}

}  // namespace

MqttBroker::MqttBroker() : port_(FreePort()) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

MqttBroker::~MqttBroker() {
    Stop();
}

QString MqttBroker::Program() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("mosquitto"));
    if (!found.isEmpty())
        return found;
    // Debian puts it in /usr/sbin, which an ordinary user's PATH may lack.
    return QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                          {QStringLiteral("/usr/sbin")});
}

bool MqttBroker::RequirePassword(const QString& user, const QString& password) {
    passwordFile_ = dir_.filePath(QStringLiteral("passwords"));
    QProcess tool;
    // -c creates the file anew, so after a second call only the later user remains.
    tool.start(QStringLiteral("mosquitto_passwd"), {"-b", "-c", passwordFile_, user, password});
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

bool MqttBroker::Start() {
    const QString config = dir_.filePath(QStringLiteral("mosquitto.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Run as root, the broker would become the user "mosquitto", who cannot
    // read the test's private folder.
    const passwd* self = ::getpwuid(::getuid());
    // Without persistence, retained messages are gone after a restart; what a subscriber then
    // receives was published since.
    QString text = QStringLiteral("user %1\nlistener %2 127.0.0.1\npersistence false\n")
                       .arg(QString::fromLocal8Bit(self ? self->pw_name : "root"))
                       .arg(port_);
    text += passwordFile_.isEmpty()
                ? QStringLiteral("allow_anonymous true\n")
                : QStringLiteral("allow_anonymous false\npassword_file %1\n").arg(passwordFile_);
    if (!tls_.certFile.isEmpty())
        text += QStringLiteral("cafile %1\ncertfile %2\nkeyfile %3\n")
                    .arg(tls_.caFile, tls_.certFile, tls_.keyFile);
    file.write(text.toUtf8());
    file.close();
    process_.start(Program(), {QStringLiteral("-c"), config});
    if (!process_.waitForStarted(5000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // A started process need not be listening yet. The loop also ends when the broker exits, for
    // instance over a bad configuration, instead of using up the 10 s.
    while (clock.elapsed() < 10000 && process_.state() == QProcess::Running) {
        if (Accepts(port_))
            return true;
        // Serves as the pause between tries and lets QProcess notice an exit without an event
        // loop.
        process_.waitForReadyRead(50);
    }
    return false;
}

void MqttBroker::Stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    // Saves the last words of this run in output_ before another Start.
    Output();
}

QString MqttBroker::Output() {
    // readAll empties the process's buffer, so the text is gathered here and each call returns
    // everything so far, earlier runs included.
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}

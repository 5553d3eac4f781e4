/*
 * Runs korvelctl as a child process and learns its port by matching the "serving" line in its
 * standard error. ErrorText gathers that output piece by piece, so a line arriving in parts still
 * matches, and the wait also ends if the process exits early.
 */
#include "tests/remote/ServeProcess.h"

#include "tests/support/Wait.h"

#include <QRegularExpression>
#include <QTcpServer>

ServeProcess::~ServeProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool ServeProcess::Start(const QStringList& arguments) {
    process_.start(qEnvironmentVariable("KORVELCTL"), arguments);
    if (!process_.waitForStarted(5000))
        return false;
    static const QRegularExpression serving(QStringLiteral("serving https?://[^ ]*:(\\d+)/"));
    QRegularExpressionMatch match;
    WaitFor([&] {
        match = serving.match(ErrorText());
        return match.hasMatch() || process_.state() == QProcess::NotRunning;
    });
    port_ = match.hasMatch() ? static_cast<quint16>(match.captured(1).toUInt()) : 0;
    return port_ != 0;
}

QString ServeProcess::ErrorText() {
    err_ += QString::fromUtf8(process_.readAllStandardError());
    return err_;
}

int ServeProcess::Terminate() {
    process_.terminate();
    if (!process_.waitForFinished(10000))
        return -1;
    ErrorText();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void ServeProcess::Kill() {
    process_.kill();
    process_.waitForFinished(5000);
}

// Port 0 lets the system choose a port; the probe closes on return, which frees that port for the
// counterpart.
quint16 FreeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

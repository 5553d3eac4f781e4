/*
 * Runs the openssl found in PATH to write an unencrypted key and a one-day certificate, counting a
 * run of over 30 seconds as failed.
 */
#include "tests/remote/TestCertificate.h"

#include <QProcess>
#include <QStandardPaths>

bool MakeCertificate(const QString& cert, const QString& key) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return false;
    QProcess process;
    process.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                            "/CN=127.0.0.1", "-days", "1", "-keyout", key, "-out", cert});
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// `korvelctl ... serve` as a process (found through KORVELCTL), with the port
// it says it serves on.
class ServeProcess {
public:
    ~ServeProcess();

    // Starts korvelctl with `arguments` and waits for its "serving" line.
    bool Start(const QStringList& arguments);
    quint16 Port() const { return port_; }
    QString ErrorText();
    // SIGTERM, then its exit status (-1 when it did not end normally in time).
    int Terminate();
    // SIGKILL: gone at once, with nothing said.
    void Kill();

private:
    QProcess process_;
    QString err_;
    quint16 port_ = 0;
};

// An unused TCP port on 127.0.0.1 for a counterpart that needs one named.
quint16 FreeLoopbackPort();

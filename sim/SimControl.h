#pragma once

#include <QString>

class SimDevice;

// The control channel: one text command a line, one answer line back (help
// answers with several). Changes faults, logic inputs and plant values of a
// running unit so that tests and demonstrations can script scenarios.
class SimControl {
public:
    explicit SimControl(SimDevice& device) : device_(device) {}

    QString Execute(const QString& line);

    // The commands, one a line, for --help and the help command.
    static QString Help();

private:
    QString Fault(const QStringList& words);
    QString State() const;

    SimDevice& device_;
};

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

class SimUnitLogic;
class SimFaults;
class SimMemory;

// The control channel: one text command a line, one answer line back (help
// answers with several). Changes faults, logic inputs and plant values of a
// running unit so that tests and demonstrations can script scenarios.
class SimControl {
public:
    // The parts of one unit that the commands reach.
    struct Unit {
        SimUnitLogic& logic;
        SimMemory& memory;
        SimFaults& faults;
        std::uint64_t requests;  // served so far, for the state line
        std::function<void(int ms)> requestHangup;
    };

    explicit SimControl(Unit unit) : unit_(std::move(unit)) {}

    QString Execute(const QString& line);

    // The commands, one a line, for --help and the help command.
    static QString Help();

private:
    QString Fault(const QStringList& words);
    QString State() const;

    Unit unit_;
};

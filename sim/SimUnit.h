#pragma once

#include "sim/SimOptions.h"

#include <QString>

#include <cstdint>
#include <memory>

// A simulated unit serving a line on its own thread: a fresh pseudo-terminal
// (StartPty) or a real serial port (StartDevice). The program talks to it as
// to the real unit; the control channel changes faults, inputs and plant
// values while it runs.
class SimUnit {
public:
    explicit SimUnit(const SimOptions& options = {});
    // Stops serving.
    ~SimUnit();

    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    // Opens a pty and serves it; with `linkPath`, keeps a symbolic link there
    // to the current slave, also across hang-ups. False with ErrorText() set
    // when the pty or the link cannot be made, or when already serving.
    bool StartPty(const QString& linkPath = QString());
    // Serves a real serial port at the options' rate, parity and stop bits.
    bool StartDevice(const QString& devicePath);
    // The path a program opens: the link when one was given, else the pty
    // slave or the serial device.
    QString DevicePath() const;
    // The pty slave currently served (empty during a hang-up).
    QString SlavePath() const;
    // False while the line is hung up.
    bool IsLineUp() const;
    // Ends serving; returns once the serving thread is gone. Safe to repeat.
    void Stop();

    // One command of the control channel; thread-safe.
    QString Control(const QString& command);
    // Requests the unit has served so far (well-formed frames).
    std::uint64_t Requests() const;
    QString ErrorText() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

#pragma once

#include "link/ByteLine.h"

#include <QString>

class SettingsStore;

// The one RS-232 line to the unit, on POSIX termios. Opens lazily on the first
// exchange; keeps its six line settings in the "RS-232" section.
class CRs232Port : public ByteLine {
public:
    // Reads the settings from `store`, which must outlive the port.
    explicit CRs232Port(SettingsStore& store);
    // Writes the settings back, then closes the device.
    ~CRs232Port() override;

    CRs232Port(const CRs232Port&) = delete;
    CRs232Port& operator=(const CRs232Port&) = delete;

    bool Open(bool showMessages = false);
    void Close();
    bool Write(std::size_t count, const std::uint8_t* bytes) override;
    bool Read(std::size_t count, std::uint8_t* buffer) override;

    bool IsOpen() const { return open_; }
    // Marks the port not open; the next exchange closes and reopens the device.
    void ClearOpenFlag() { open_ = false; }
    // Text built by the last opening attempt.
    const QString& DiagnosticText() const { return diagnostic_; }
    // The device path the next opening uses.
    QString DevicePath() const;

    // Line settings, edited by the port dialog.
    int ComPortNumber = 1;
    int BaudRate = 9600;
    int bParityCheck = 0;
    int ParityType = 0;
    int NumStopBits = 2;
    int EnbMsg = 1;
    // Explicit device path; empty means "COM%d" mapped to /dev/ttyS(n-1).
    QString DeviceName;
    // Set by a command-line override: used for this run, never stored.
    QString DeviceOverride;

private:
    SettingsStore& store_;
    int fd_ = -1;
    bool open_ = false;
    QString diagnostic_;
};

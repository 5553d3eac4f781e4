#pragma once

#include "link/ByteLine.h"

#include <QString>

class SettingsStore;

// The one RS-232 line to the unit, on POSIX termios. Opens lazily on the first
// exchange; keeps its six line settings in the "RS-232" section.
class Rs232Port : public ByteLine {
public:
    // Reads the settings from `store`, which must outlive the port.
    explicit Rs232Port(SettingsStore& store);
    // Writes the settings back, then closes the device.
    ~Rs232Port() override;

    Rs232Port(const Rs232Port&) = delete;
    Rs232Port& operator=(const Rs232Port&) = delete;

    // Opens and configures the device; the diagnostic text tells how it went.
    // The port shows nothing itself: with `showMessages` the caller shows
    // DiagnosticText().
    bool Open(bool showMessages = false);
    void Close();
    // Sends all bytes within 50 + 50 ms per byte; a failure or a short write
    // marks the port not open.
    bool Write(std::size_t count, const std::uint8_t* bytes) override;
    // Receives exactly `count` bytes within 500 + 50 ms per byte, with at most
    // 500 ms between two bytes. A timeout or a line error fails, discards the
    // pending input and keeps the port open; a hang-up (the device went away)
    // also closes it, so a later exchange reopens the device.
    bool Read(std::size_t count, std::uint8_t* buffer) override;

    bool IsOpen() const { return open_; }
    // Marks the port not open; the next exchange closes and reopens the device.
    void ClearOpenFlag() { open_ = false; }
    // Text built by the last opening attempt.
    const QString& DiagnosticText() const { return diagnostic_; }
    // Why the last opening or read failed; cleared by one that works.
    QString FailureReason() const override { return failureReason_; }
    bool HeldByAnotherProgram() const override { return heldByAnotherProgram_; }
    // The device path the next opening uses.
    QString DevicePath() const;
    // The device path the settings in `store` name, read without a port and
    // without writing anything back.
    static QString StoredDevicePath(const SettingsStore& store);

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
    static QString PathOf(const QString& deviceName, int comPortNumber);
    bool FailOpen(const QString& path);
    bool ConfigureLine(bool pseudoTerminal);
    // The stored line settings as the settings file names them.
    QString StoredLineSettings() const;
    void CloseDevice();

    SettingsStore& store_;
    // Whether "DeviceName" was in the store, so that an emptied name is stored
    // while an absent one is not invented.
    bool deviceNameStored_ = false;
    int fd_ = -1;
    bool open_ = false;
    QString diagnostic_;
    QString failureReason_;
    bool heldByAnotherProgram_ = false;
};

#pragma once

#include <QString>

#include <cstdint>

// How a simulated unit behaves: its firmware version, where its EEPROM lives,
// the seed of everything random in it, and the pacing of its replies.
struct SimOptions {
    int fwMajor = 1;
    int fwMinor = 2;
    // Loaded at start and written by the EEPROM command; empty keeps the
    // EEPROM in memory only.
    QString eepromFile;
    std::uint32_t seed = 1;
    // Sends reply bytes at the pace of the line: 12 bits a byte (8E2) at `baud`.
    bool emulateBaud = false;
    int baud = 9600;
    // Line settings for a real port (StartDevice); a pty ignores them.
    char parity = 'E';  // 'E', 'O' or 'N'
    int stopBits = 2;
    // Messages about the EEPROM file, hang-ups and device errors go to stderr
    // unless quiet.
    bool quiet = false;
};

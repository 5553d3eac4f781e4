#pragma once

#include <QtGlobal>

// An output device that also takes bytes at given places from its start, so
// that several threads can write one file at once.
class PositionalOutput {
public:
    virtual ~PositionalOutput() = default;
    // Whether WriteAt() may be used: the device is a regular file.
    virtual bool TakesPositions() const = 0;
    // Writes all `size` bytes at `offset`; false when a write failed. May be
    // called from several threads at once, but not beside write().
    virtual bool WriteAt(const char* data, qint64 size, qint64 offset) = 0;
};

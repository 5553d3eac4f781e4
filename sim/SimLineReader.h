#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>

// Cuts the bytes read from a control source into lines. An overlong line is
// dropped as a whole and stands as OverlongLine() in its place, so that it
// still gets its one answer.
class SimLineReader {
public:
    static constexpr std::size_t kMaxLine = 4096;

    // No real line can hold a line break.
    static QString OverlongLine() { return QStringLiteral("\n"); }

    // Reads what `fd` has; false at end of file or on an error.
    bool ReadFrom(int fd);
    // The complete lines gathered so far.
    QStringList TakeLines();

private:
    QByteArray partial_;
    bool overlong_ = false;
    QStringList lines_;
};

#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to the output file `path` through file_io::WriteOutput; a
// failure is told on stderr. False when the file was not written.
bool WriteOutputBytes(const QString& path, const QByteArray& bytes);

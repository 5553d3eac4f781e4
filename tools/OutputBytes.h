#pragma once

#include <QByteArray>
#include <QString>

struct OutputFailure;

// "korvelctl: <path>: cannot open: …" or "…: write error: …".
void ComplainOutputFailure(const QString& path, const OutputFailure& failed);

// Writes `bytes` to the output file `path` through WriteOutputFile; a
// failure is told on stderr. False when the file was not written.
bool WriteOutputBytes(const QString& path, const QByteArray& bytes);

#pragma once

#include <QString>

// Text on the terminal, in UTF-8, one line per call, flushed at once.
namespace console {
// False when standard output is gone (a closed pipe).
bool Out(const QString& line);
void Err(const QString& line);
}  // namespace console

#pragma once

#include <QString>

namespace file_io {
struct Failure;
}

// Text on the terminal, in UTF-8, one line per call, flushed at once. Every
// line on standard error starts with "korvelctl: " and names what it is about;
// a sentence after the prefix or the subject starts in lower case.
namespace console {
// False when standard output is gone (a closed pipe).
bool Out(const QString& line);
// "korvelctl: <line>", for a line that names its file or device itself.
void Err(const QString& line);
// "korvelctl: <subject>: <reason>"; `subject` is the file or device.
void Complain(const QString& subject, const QString& reason);
// "korvelctl: <path>: cannot open: <reason>", or "write error" when the
// file opened, for an output file that could not be written.
void ComplainOfOutput(const QString& path, const file_io::Failure& failure);
// "korvelctl: <subject>: warning: <text>" (in the locale's language).
void Warn(const QString& subject, const QString& text);
}  // namespace console

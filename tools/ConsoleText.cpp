/*
 * Writes each line as UTF-8 with its newline in one call, then flushes.
 */
#include "tools/ConsoleText.h"

#include <QByteArray>

#include <cstdio>

namespace console {
namespace {
bool WriteLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     stream) == static_cast<std::size_t>(bytes.size());
    // The flush is tested first so that it runs even after a short write.
    return std::fflush(stream) == 0 && written;
}
}  // namespace

bool Out(const QString& line) {
    return WriteLine(stdout, line);
}
void Err(const QString& line) {
    WriteLine(stderr, line);
}
}  // namespace console

#include "tools/ConsoleText.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

namespace console {
namespace {
bool WriteLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()),
                                     stream) == static_cast<std::size_t>(bytes.size());
    return std::fflush(stream) == 0 && written;
}

const QString kPrefix = QStringLiteral("korvelctl: ");
}  // namespace

bool Out(const QString& line) {
    return WriteLine(stdout, line);
}

void Err(const QString& line) {
    WriteLine(stderr, kPrefix + line);
}

void Complain(const QString& subject, const QString& reason) {
    Err(subject + QStringLiteral(": ") + reason);
}

void Warn(const QString& subject, const QString& text) {
    Complain(subject, QCoreApplication::translate("korvelctl", "предупреждение: %1").arg(text));
}
}  // namespace console

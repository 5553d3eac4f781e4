#include "tools/ConsoleText.h"

#include "platform/FileIo.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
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

// A sentence goes on after the prefix in lower case; a line that begins with
// a name (a path, a file, "EEPROM") keeps it as it is.
QString AfterPrefix(const QString& text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    const QString word = text.left(space < 0 ? text.size() : space);
    const bool sentence =
        word.size() >= 2 && word.at(0).isUpper() && word.at(1).isLower() &&
        std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
    if (!sentence)
        return text;
    return text.at(0).toLower() + text.mid(1);
}
}  // namespace

bool Out(const QString& line) {
    return WriteLine(stdout, line);
}

// Every line of a message that runs over several starts with the prefix.
void Err(const QString& line) {
    for (const QString& part : line.split(QLatin1Char('\n')))
        WriteLine(stderr, kPrefix + AfterPrefix(part));
}

void Complain(const QString& subject, const QString& reason) {
    Err(subject + QStringLiteral(": ") + AfterPrefix(reason));
}

void ComplainOfOutput(const QString& path, const file_io::Failure& failure) {
    const QString words = failure.stage == file_io::Failure::Stage::Open
                              ? QCoreApplication::translate("korvelctl", "не удаётся открыть: %1")
                              : QCoreApplication::translate("korvelctl", "ошибка записи: %1");
    Complain(path, words.arg(failure.reason));
}

void Warn(const QString& subject, const QString& text) {
    Complain(subject, QCoreApplication::translate("korvelctl", "предупреждение: %1").arg(text));
}
}  // namespace console

#include "tools/OutputBytes.h"

#include "platform/OutputFile.h"
#include "tools/ConsoleText.h"

#include <QCoreApplication>
#include <QIODevice>

void ComplainOutputFailure(const QString& path, const OutputFailure& failed) {
    const QString words = failed.stage == OutputFailure::Stage::Open
                              ? QCoreApplication::translate("korvelctl", "не удаётся открыть: %1")
                              : QCoreApplication::translate("korvelctl", "ошибка записи: %1");
    console::Complain(path, words.arg(failed.reason));
}

bool WriteOutputBytes(const QString& path, const QByteArray& bytes) {
    const OutputFailure failed = WriteOutputFile(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    if (failed)
        ComplainOutputFailure(path, failed);
    return !failed;
}

#include "tools/OutputBytes.h"

#include "platform/OutputFile.h"
#include "tools/ConsoleText.h"

#include <QCoreApplication>
#include <QIODevice>

bool WriteOutputBytes(const QString& path, const QByteArray& bytes) {
    const OutputFailure failed = WriteOutputFile(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    if (!failed)
        return true;
    const QString words = failed.stage == OutputFailure::Stage::Open
                              ? QCoreApplication::translate("korvelctl", "не удаётся открыть: %1")
                              : QCoreApplication::translate("korvelctl", "ошибка записи: %1");
    console::Complain(path, words.arg(failed.reason));
    return false;
}

/*
 * Writes a whole byte array through file_io::WriteOutput, counting a short write as a failure and
 * telling the user of a failure before returning false.
 */
#include "tools/OutputBytes.h"

#include "platform/FileIo.h"
#include "tools/ConsoleText.h"

#include <QIODevice>

bool WriteOutputBytes(const QString& path, const QByteArray& bytes) {
    const file_io::Failure failed = file_io::WriteOutput(
        path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    if (failed)
        console::ComplainOfOutput(path, failed);
    return !failed;
}

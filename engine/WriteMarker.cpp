/*
 * Keeps a small text file on disk while settings are being written, so that a later run can tell
 * that a write was cut off and where. Begin stores the record with a count of zero, Progress
 * stores it again with the new count, and Done removes the file. Interrupted reads such a file
 * back and checks it, and InterruptedText words the result. SetSource has to come before Begin,
 * which copies the source into the mark.
 */
#include "engine/WriteMarker.h"

#include "platform/FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace {

// The most that Interrupted reads of a mark. The record and the source take two characters a byte
// in it, so a larger record needs this looked at again.
constexpr std::int64_t kMarkerLimit = 4096;

// "/dev/ttyUSB0" → "unit-write-_dev_ttyUSB0": one file name per device.
QString MarkerName(const QString& device) {
    // The slashes have to go, since the result is a single file name inside the settings folder.
    QString name = device;
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return QStringLiteral("unit-write-") + name;
}

// The '=' belongs to the match, so a longer key with the same beginning is not taken. A missing
// key gives an empty value, which fails as a number and as a record, but for the source just means
// none.
QByteArray Value(const QList<QByteArray>& lines, const QByteArray& key) {
    for (const QByteArray& line : lines) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return {};
}

}  // namespace

// The folder is made absolute here, so a later change of the working directory does not move the
// mark.
WriteMarker::WriteMarker(const QString& settingsFile, const QString& device)
    : path_(QFileInfo(settingsFile).absoluteDir().filePath(MarkerName(device))) {}

bool WriteMarker::Begin(const BlockSettingsRecord& record, int blocks) {
    current_ = Left{record, blocks, 0, source_};
    // Its result is not needed: without the folder, Store fails and says so.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return Store();
}

void WriteMarker::Progress(int written) {
    current_.written = written;
    Store();
}

void WriteMarker::Done() {
    QFile::remove(path_);
}

bool WriteMarker::Store() const {
    const QByteArray record(reinterpret_cast<const char*>(current_.record.data()),
                            static_cast<qsizetype>(current_.record.size()));
    // Hex keeps line ends in the record or in a file name from breaking the one-line-per-key form
    // that Interrupted splits. Two of five blocks through reads "blocks=5", "written=2", then the
    // two hex lines.
    const QByteArray text = "blocks=" + QByteArray::number(current_.blocks) +
                            "\nwritten=" + QByteArray::number(current_.written) +
                            "\nrecord=" + record.toHex() +
                            "\nsource=" + current_.source.toUtf8().toHex() + "\n";
    // ReplaceWhole gives back a failure, which counts as true when there is one, hence the
    // negation.
    return !file_io::ReplaceWhole(path_, text, file_io::Access::OwnerOnly);
}

std::optional<WriteMarker::Left> WriteMarker::Interrupted() const {
    QByteArray text;
    // No mark at all is the usual case and ends here as well.
    if (file_io::ReadRegular(path_, kMarkerLimit, text))
        return std::nullopt;
    const QList<QByteArray> lines = text.split('\n');
    Left left;
    bool blocksOk = false;
    bool writtenOk = false;
    left.blocks = Value(lines, "blocks").toInt(&blocksOk);
    left.written = Value(lines, "written").toInt(&writtenOk);
    const QByteArray record = QByteArray::fromHex(Value(lines, "record"));
    // A mark that is not one of ours is no news of a write.
    if (!blocksOk || !writtenOk || left.blocks <= 0 || left.written < 0 ||
        left.written > left.blocks || record.size() != static_cast<qsizetype>(left.record.size()))
        return std::nullopt;
    // The size was checked above, so the copy fills the record exactly.
    std::copy(record.begin(), record.end(), left.record.begin());
    left.source = QString::fromUtf8(QByteArray::fromHex(Value(lines, "source")));
    return left;
}

QString WriteMarker::InterruptedText(const Left& left) {
    // Blocks count from 1 here. Of 5 blocks, 2 written gives "3–5", 4 written gives the single
    // block 5, and 5 written gives 6, past the end: only the state byte, sent after the blocks, is
    // then in doubt.
    const int first = left.written + 1;
    const QString blocks =
        first >= left.blocks
            ? QCoreApplication::translate("WriteMarker", "блок %1").arg(left.blocks)
            : QCoreApplication::translate("WriteMarker", "блоки %1–%2").arg(first).arg(left.blocks);
    if (first > left.blocks)
        return QCoreApplication::translate("WriteMarker",
                                           "последняя запись установок в контроллер прервана: "
                                           "байт состояния может быть прежним");
    return QCoreApplication::translate("WriteMarker",
                                       "последняя запись установок в контроллер прервана: %1 из "
                                       "%2 и байт состояния могут хранить прежние значения")
        .arg(blocks)
        .arg(left.blocks);
}

/*
 * Turns marks into lines of the comments file and finds them again among its other lines.
 * ReadCommentMarks chains the steps: ReadCommentsFile fetches the bytes, ParseCommentMarks decodes
 * and splits them, and ParseLine decides on each line.
 */
#include "files/CommentMarks.h"

#include "files/DataLog.h"
#include "platform/Cp1251.h"
#include "platform/FileIo.h"

#include <QRegularExpression>

namespace comment_marks {

namespace {

// "Tuesday, March 14, 1995 9:41:29" at the start of a line.
const QRegularExpression& LeadingTime() {
    // The day needs two digits, the hour one or two. The first group is the time, the second the
    // rest of the line.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*([A-Z][a-z]+day, [A-Z][a-z]+ \d{2}, \d{4} \d{1,2}:\d{2}:\d{2})(.*)$)"));
    return re;
}

}  // namespace

// The text must be a single line, as trimming takes line ends only off its two ends.
QString MarkLine(const QDateTime& time, const QString& text) {
    return FormatLogTime(time) + QLatin1Char(' ') + text.trimmed();
}

bool ParseLine(const QString& line, CommentMark& mark) {
    const QRegularExpressionMatch m = LeadingTime().match(line);
    if (!m.hasMatch())
        return false;
    // The pattern checks the shape alone: "March 45" passes it and is refused here. `mark` is
    // changed only once the time has proved valid.
    const QDateTime time = ParseLogTime(m.captured(1));
    if (!time.isValid())
        return false;
    mark.time = time;
    mark.text = m.captured(2).trimmed();
    return true;
}

std::vector<CommentMark> ParseCommentMarks(const QByteArray& bytes) {
    std::vector<CommentMark> marks;
    const QString text = cp1251::Decode(bytes);
    // A CR before the LF does not reach the text, which ParseLine trims.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        CommentMark mark;
        if (ParseLine(line.toString(), mark))
            marks.push_back(std::move(mark));
    }
    return marks;
}

bool ReadCommentsFile(const QString& path, QByteArray& bytes, QString& error) {
    // A FIFO or a device would block the reading or never end.
    const file_io::Failure failure = file_io::ReadRegular(path, kMaxCommentsFileBytes, bytes);
    // Tested before the general case, because a failed opening has a fixed message without a
    // reason.
    if (failure.stage == file_io::Failure::Stage::Open) {
        error = QStringLiteral("Error open %1").arg(path);
        return false;
    }
    if (failure) {
        error = QStringLiteral("Error read %1: %2").arg(path, failure.reason);
        return false;
    }
    return true;
}

bool ReadCommentMarks(const QString& path, std::vector<CommentMark>& marks, QString& error) {
    QByteArray bytes;
    if (!ReadCommentsFile(path, bytes, error))
        return false;
    // Replaces what `marks` held; after a failed read it is left as it was.
    marks = ParseCommentMarks(bytes);
    return true;
}

}  // namespace comment_marks

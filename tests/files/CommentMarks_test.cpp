/*
 * Checks the marks in a comments file: lines that begin with a date and time in the log's format,
 * followed by a text. ParseLine decides whether one line is a mark, MarkLine builds such a line,
 * and ReadCommentMarks collects the marks of a whole file. The first two must stay in step, since
 * what one builds the other has to read back.
 */
#include "files/CommentMarks.h"

#include "files/DataLog.h"
#include "tests/support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommentMarks, LinesThatBeginWithTheCommentsFilesTimeAreMarks) {
    struct Case {
        const char* line;
        bool mark;
        const char* text;
    };
    // The seconds take exactly two digits, so in 9:07:03125 the text starts at 125. The hour may
    // have one digit but the day may not, and the time has to stand at the start of the line, with
    // nothing but spaces before it.
    const Case cases[] = {
        {"Tuesday, March 05, 2024 9:07:03 Головы", true, "Головы"},
        {"  Tuesday, March 05, 2024 19:07:03   Тело  ", true, "Тело"},
        {"Tuesday, March 05, 2024 9:07:03", true, ""},
        {"Tuesday, March 05, 2024 9:07:03125 after the running time", true,
         "125 after the running time"},
        {"Хвосты Tuesday, March 05, 2024 9:07:03", false, ""},
        {"a remark", false, ""},
        {"", false, ""},
        {"Friday, February 30, 2024 9:07:03 no such day", false, ""},
        {"Tuesday, March 5, 2024 9:07:03 one-digit day", false, ""},
    };
    for (const Case& c : cases) {
        CommentMark mark;
        EXPECT_EQ(comment_marks::ParseLine(QString::fromUtf8(c.line), mark), c.mark) << c.line;
        if (c.mark) {
            EXPECT_EQ(mark.text, QString::fromUtf8(c.text)) << c.line;
            EXPECT_EQ(mark.time.time().minute(), 7) << c.line;
        }
    }
}

TEST(CommentMarks, AMarkLineIsTheTimeTheCommentsDialogInsertsAndReadsBack) {
    // Hour, minute and second below ten show whether padding survives the round trip. The time has
    // no milliseconds, as the line could not carry them.
    const QDateTime time(QDate(2026, 12, 31), QTime(8, 5, 9));
    const QString line = comment_marks::MarkLine(time, QStringLiteral(" Хвосты "));
    EXPECT_EQ(line, FormatLogTime(time) + QStringLiteral(" Хвосты"));
    CommentMark mark;
    ASSERT_TRUE(comment_marks::ParseLine(line, mark));
    EXPECT_EQ(mark.time, time);
    EXPECT_EQ(mark.text, QStringLiteral("Хвосты"));
}

TEST(CommentMarks, ACommentsFileGivesItsMarksInOrderAndAFileThatIsNoneIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Comments.txt");
    // Windows-1251, with both kinds of line end and a remark between the marks.
    WriteFileBytes(path,
                   "Tuesday, March 05, 2024 9:07:03 \xC3\xEE\xEB\xEE\xE2\xFB\r\n"
                   "the column settles\n"
                   "Tuesday, March 05, 2024 9:37:40 \xD2\xE5\xEB\xEE\n");
    std::vector<CommentMark> marks;
    QString error;
    ASSERT_TRUE(comment_marks::ReadCommentMarks(path, marks, error)) << error.toStdString();
    // The remark between the two marks is passed over without an error and does not end the
    // reading.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].text, QStringLiteral("Головы"));
    EXPECT_EQ(marks[1].text, QStringLiteral("Тело"));
    EXPECT_EQ(marks[0].time.secsTo(marks[1].time), 30 * 60 + 37);

    // A directory exists but cannot be read as a file; it gets the same refusal as a path that
    // cannot be opened.
    EXPECT_FALSE(comment_marks::ReadCommentMarks(dir.path(), marks, error));
    EXPECT_EQ(error, QStringLiteral("Error open %1").arg(dir.path()));
    EXPECT_FALSE(comment_marks::ReadCommentMarks(dir.filePath("none.txt"), marks, error));
}

}  // namespace

#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// A mark on the graph: a moment of the run and a short text. The comments
// file is where marks are kept: a mark is a line that begins with the wall
// clock time as the comments dialog's "Вставить Сист.Время" writes it,
// followed by its text.
struct CommentMark {
    QDateTime time;
    QString text;
};

namespace comment_marks {

// The comments file's line of a mark: its time, one blank, its text.
QString MarkLine(const QDateTime& time, const QString& text);

// The mark a comments file's line holds, when it begins with a time; the text is what
// follows, trimmed. A line without a time, or whose time is not a real date,
// holds none.
bool ParseLine(const QString& line, CommentMark& mark);

// Every mark of a comments file's bytes (Windows-1251, LF or CR LF line ends), in
// the order of the lines.
std::vector<CommentMark> ParseCommentMarks(const QByteArray& bytes);

// The bytes of the comments file `path`, at most kMaxCommentsFileBytes. False
// with `error` set when it cannot be read.
bool ReadCommentsFile(const QString& path, QByteArray& bytes, QString& error);

// The marks of the comments file `path`. False with `error` set when the file
// cannot be read; at most kMaxCommentsFileBytes of a larger file are read.
bool ReadCommentMarks(const QString& path, std::vector<CommentMark>& marks, QString& error);

inline constexpr qint64 kMaxCommentsFileBytes = 16 * 1024 * 1024;

}  // namespace comment_marks

#pragma once

#include "files/CommentMarks.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

class LogRun;

// The entries of a comments file: each begins at a line that carries the
// wall clock time (a mark, see CommentMarks) and takes the lines without a
// time that follow it, up to the next timed line. Lines before the first
// time belong to no moment and are left out.
struct CommentEntry {
    QDateTime time;
    QString text;  // its lines, joined by line ends, trimmed
};

namespace comment_entries {

std::vector<CommentEntry> Parse(const QByteArray& bytes);
// False with `error` set when `path` cannot be read; reads as much of it as
// comment_marks::ReadCommentMarks does.
bool Read(const QString& path, std::vector<CommentEntry>& entries, QString& error);
// The entries from the run's start to its last sample, in time order (those
// of one time in file order).
std::vector<CommentEntry> DuringRun(const std::vector<CommentEntry>& entries, const LogRun& run);
// The marks the entries begin with: their time and first line.
std::vector<CommentMark> MarksOf(const std::vector<CommentEntry>& entries);

}  // namespace comment_entries

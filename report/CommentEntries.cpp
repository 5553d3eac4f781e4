/*
 * Splits a comments file into timed entries and picks those that fall within a run. Parse keeps
 * one open entry: a line with a time closes it and begins the next, and other lines are added to
 * it. An entry without a valid time means none is open yet.
 */
#include "report/CommentEntries.h"

#include "files/LogRun.h"
#include "platform/Cp1251.h"

#include <algorithm>

namespace comment_entries {

namespace {

// Does nothing while no entry is open, so Parse may call it at the first mark and on a file
// without marks. The reset leaves the moved-from entry ready for the next use.
void Close(CommentEntry& entry, std::vector<CommentEntry>& entries) {
    if (!entry.time.isValid())
        return;
    entry.text = entry.text.trimmed();
    entries.push_back(std::move(entry));
    entry = CommentEntry{};
}

}  // namespace

std::vector<CommentEntry> Parse(const QByteArray& bytes) {
    std::vector<CommentEntry> entries;
    CommentEntry entry;
    const QString text = cp1251::Decode(bytes);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of a CRLF line end.
        const QString trimmed = line.trimmed().toString();
        CommentMark mark;
        if (comment_marks::ParseLine(trimmed, mark)) {
            Close(entry, entries);
            entry.time = mark.time;
            entry.text = mark.text;
        } else if (entry.time.isValid() && !trimmed.isEmpty()) {
            // Blank lines are dropped, so an entry's lines follow one another directly. If the
            // mark had no text, Close trims the leading line end this leaves.
            entry.text += QLatin1Char('\n') + trimmed;
        }
    }
    // No further mark follows the last entry, so it is closed here.
    Close(entry, entries);
    return entries;
}

bool Read(const QString& path, std::vector<CommentEntry>& entries, QString& error) {
    QByteArray bytes;
    if (!comment_marks::ReadCommentsFile(path, bytes, error))
        return false;
    // Replaces what the caller's list held; when reading fails the list is left alone.
    entries = Parse(bytes);
    return true;
}

std::vector<CommentEntry> DuringRun(const std::vector<CommentEntry>& entries, const LogRun& run) {
    std::vector<CommentEntry> during;
    // Without samples there is no last one to take the time of, and without a valid start no wall
    // clock time to compare with.
    if (run.Samples() == 0 || !run.StartTime().isValid())
        return during;
    const QDateTime first = run.DateTime(0);
    const QDateTime last = run.DateTime(run.Samples() - 1);
    for (const CommentEntry& entry : entries) {
        // Both ends count: an entry at the very time of the first or last sample is kept.
        if (entry.time >= first && entry.time <= last)
            during.push_back(entry);
    }
    std::stable_sort(during.begin(), during.end(),
                     [](const CommentEntry& a, const CommentEntry& b) { return a.time < b.time; });
    return during;
}

std::vector<CommentMark> MarksOf(const std::vector<CommentEntry>& entries) {
    std::vector<CommentMark> marks;
    marks.reserve(entries.size());
    for (const CommentEntry& entry : entries)
        marks.push_back({entry.time, entry.text.section(QLatin1Char('\n'), 0, 0)});
    return marks;
}

}  // namespace comment_entries

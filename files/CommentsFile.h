#pragma once

#include <QByteArray>
#include <QString>

// The operator's comments file: a Windows-1251 text file that entries are
// appended to, each ending in one LF; nothing already in the file is read or
// changed. Every entry reaches the disk before Append returns. A failed one
// leaves no part of itself in the file and says why in LastError().
class CommentsFile {
public:
    CommentsFile() = default;
    ~CommentsFile();

    CommentsFile(const CommentsFile&) = delete;
    CommentsFile& operator=(const CommentsFile&) = delete;

    // Opens `path` for appending, creating the file when there is none. A
    // directory, FIFO or device, or a file marked read-only, is refused
    // without blocking: LastError() is then "Error open <path>".
    bool Open(const QString& path);
    bool IsOpen() const { return fd_ >= 0; }
    // Appends `text` with every line end, typed or pasted (LF, CR LF, CR),
    // stored as one LF and one more LF after it. Refused when the path no
    // longer names the opened file (removed or replaced; the file is then
    // closed) or the file was marked read-only since (it stays open).
    bool Append(const QString& text);
    void Close();

    QString Path() const { return path_; }
    QString LastError() const { return lastError_; }

    // The bytes Append writes for `text`.
    static QByteArray EntryBytes(const QString& text);

private:
    bool CheckStillOurs();
    bool WriteSynced(const QByteArray& bytes);
    bool Fail(const QString& reason);

    int fd_ = -1;
    QString path_;
    QString lastError_;
};

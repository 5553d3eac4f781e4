#pragma once

#include "files/DataLogContents.h"
#include "parameters/ParamTable.h"

#include <QString>

#include <cstdint>
#include <functional>

// Reads a data log written by CDataLog. The file is only read, never changed.
//
// Each start line begins a run; the line after it is the run's header, and a
// header line among the data lines changes the columns from there on. A data
// line with another number of fields than its header, or with a field that is
// not a number, is skipped and counted. A last line without its line end (a
// write cut short) counts as skipped too. A file that does not begin with a
// start line, or that holds binary data, is refused.
//
// Read() may run on a thread of its own: the reader keeps a copy of the
// table, and the progress callback is called on the reading thread.
class CDataLogReader {
public:
    enum class Failure {
        None,
        CannotOpen,  // missing, unreadable, not a regular file
        NotALog,     // no start line
        Binary,      // NUL bytes in more than one of its first lines
        ReadFailed,  // a read error part way
        Cancelled,   // the progress callback asked to stop
    };
    // Called after each block read with the bytes read so far and the file's
    // size; returning false cancels the reading.
    using Progress = std::function<bool(std::int64_t bytesRead, std::int64_t bytesTotal)>;

    explicit CDataLogReader(const ParamTable& table, int periodSeconds = 1);

    void SetProgress(Progress progress) { progress_ = std::move(progress); }

    // Reads `path` into Contents(). On failure Contents() is empty and
    // LastFailure() and LastError() say why.
    bool Read(const QString& path);

    Failure LastFailure() const { return failure_; }
    QString LastError() const { return error_; }
    const DataLogContents& Contents() const { return contents_; }
    DataLogContents TakeContents() { return std::move(contents_); }

private:
    bool Fail(Failure failure, const QString& error);

    ParamTable table_;
    int period_;
    Progress progress_;
    DataLogContents contents_;
    Failure failure_ = Failure::None;
    QString error_;
};

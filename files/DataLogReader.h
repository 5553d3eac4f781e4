#pragma once

#include "files/DataLogContents.h"
#include "files/LogSampleSink.h"
#include "parameters/ParamTable.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// Reads a data log written by DataLog. The file is only read, never changed.
//
// Each start line begins a run; the line after it is the run's header, and a
// header line among the data lines changes the columns from there on. A data
// line with another number of fields than its header, or with a field that is
// not a number, is skipped and counted. A last line without its line end (a
// write cut short) counts as skipped too. A file that does not begin with a
// start line, or that holds binary data, is refused.
//
// A large file is read in blocks on several threads, which find the lines of
// their blocks and read their numbers column by column (LogBlock); the
// reading thread then takes the blocks in file order, appending the columns
// of data lines to the runs as they are and going line by line only through
// the others, so that what is read is the same as when the file is read
// block after block on one thread, as a small file is.
//
// Read() may run on a thread of its own: the reader keeps a copy of the
// table, and the progress callback is called on the reading thread.
class DataLogReader {
public:
    // How the file is read.
    struct Plan {
        std::size_t blockSize = std::size_t{1} << 19;  // bytes read at a time
        // Files of this size and larger are read on several threads.
        std::int64_t parallelFrom = std::int64_t{2} << 20;
        unsigned threads = 0;  // 0: MachineWorkers() (KORVEL_JOBS, else the cores)
    };

    enum class Failure {
        None,
        CannotOpen,  // missing, unreadable, not a regular file
        NotALog,     // no start line
        Binary,      // NUL bytes in more than one of its first lines
        ReadFailed,  // a read error part way
        Cancelled,   // the progress callback asked to stop
    };
    // Called after the lines of each block are taken, with the bytes taken so
    // far and the file's size; returning false cancels the reading.
    using Progress = std::function<bool(std::int64_t bytesRead, std::int64_t bytesTotal)>;

    explicit DataLogReader(const ParamTable& table, int periodSeconds = 1);

    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    void SetPlan(const Plan& plan);
    // With a sink, the runs keep no samples (see LogRun::Keep::Last, and
    // Keep::Count for a sink that wants no values): each sample goes to
    // `sink` as it is read, alone or with the rows around it. Null: the runs
    // keep them.
    void SetSampleSink(LogSampleSink* sink) { sink_ = sink; }
    // Reads no more than the first `bytes` of the file (-1: all of it).
    void SetLimit(std::int64_t bytes) { limit_ = bytes; }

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
    Plan plan_;
    LogSampleSink* sink_ = nullptr;
    std::int64_t limit_ = -1;
    Progress progress_;
    DataLogContents contents_;
    Failure failure_ = Failure::None;
    QString error_;
};

#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

struct DataSample;
class ParamTable;
class WorkerThread;

// Lines of the data log, without their line end. The file and the console share them.
QString LogFormat(int param);  // "%6d", "%6.2f", "%3d" or "%1d"; empty outside 0..15
QString FormatLogTime(const QDateTime& time);  // "Tuesday, March 14, 1995 9:41:29"
QString FormatLogStartLine(const QDateTime& time);
QString FormatLogHeader(const ParamTable& table);
QString FormatLogLine(const DataSample& sample, const ParamTable& table);
QString FormatLogStopLine(const QDateTime& time);
// The time of a start or stop line (after "Start: " or "Stop: "), read as
// local time; invalid when `text` is not in that form.
QDateTime ParseLogTime(const QString& text);
// The parameters whose Log flag is set, one bit per parameter number.
std::uint16_t LoggedSet(const ParamTable& table);

// The data log file: a start line and the header when opened, a data line per
// WriteLogLine, a stop line (and an empty line) when closed from the form.
// When the logged parameters change while the log is open, the next data
// line is preceded by a new header, so that the file always names its columns.
// Windows-1251 text with LF line ends. Every write reaches the disk (its data
// synced) before it returns; a failed one returns false with LastError().
//
// With WriteInBackground() the data lines are formatted on the caller's
// thread and written and synced on a thread of the log's own, one after
// another in the order given; a line counts as written (LinesWritten) only
// once it is on the disk, and a failure comes back to the caller's thread
// through the handler given with the line. Lines given after a failed one
// are not written.
class DataLog {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    DataLog();
    ~DataLog();  // closes without a stop line

    DataLog(const DataLog&) = delete;
    DataLog& operator=(const DataLog&) = delete;

    // What becomes of a file that is there already.
    enum class Existing {
        Replace,  // truncated
        Append,   // kept; the start line and header follow its last line
        Refuse,   // the log is not opened (LastError() says the file exists)
    };

    // Creates the regular file `path` (or takes an existing one as `existing`
    // says) and writes the start line (time from the platform clock) and the
    // header. Anything that is not a regular file is refused without
    // blocking. `table` is borrowed until Close(); data lines follow its Log
    // flags at the time of writing. On failure the log stays closed and
    // LastError() is "Error open <path>" (or the write error).
    bool Open(const QString& path, const ParamTable& table, Existing existing = Existing::Replace);
    // True after an Open refused because the file existed.
    bool RefusedAsExisting() const { return refusedExisting_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Appends the sample's data line. A failed line is cut off again so that
    // the file holds whole lines only; the log stays open. In the background,
    // true means the line was taken: a later failure calls `onFailure` on
    // this thread (unless the log was closed meanwhile).
    bool WriteLogLine(const DataSample& sample, FailureHandler onFailure = {});
    // Writes the stop line with the clock's time, after every line given
    // before; the log stays open until Close(). False, with no stop line,
    // when one of those lines failed.
    bool WriteStopLine();
    // Waits for the lines given before, then closes.
    void Close();

    // Data lines from now on are written on the log's own thread.
    void WriteInBackground();
    // Blocks until every line given so far has been written or has failed.
    void WaitWritten();
    // Data lines of the current file known to be on the disk.
    int LinesWritten() const { return linesWritten_; }

    QString LastError() const { return lastError_; }
    QString Path() const { return path_; }
    QDateTime StartTime() const { return startTime_; }
    QDateTime StopTime() const { return stopTime_; }

private:
    bool WriteSynced(const QString& text);
    int OpenFile(const QString& path, Existing existing);
    // Seeks to the end of an appended file; a last line without its line end
    // gets one, so that the new start line begins a line of its own.
    bool TakeOldContent();
    // Writes and syncs on whichever thread owns the file at the moment;
    // empty on success, else the error text.
    QString AppendSynced(const QByteArray& bytes);
    QString Fail(const char* what, int error);
    void QueueLine(const QByteArray& bytes, FailureHandler onFailure);

    // The file: written by the writing thread while lines are queued, by
    // the caller's thread only after WaitWritten().
    int fd_ = -1;
    long long size_ = 0;  // bytes of whole lines in the file
    bool refusedExisting_ = false;
    bool failed_ = false;  // a background line failed: the rest are not written
    QString failure_;

    std::unique_ptr<WorkerThread> writer_;
    int linesWritten_ = 0;
    // Counts the files opened, so that news of an earlier one is ignored.
    unsigned session_ = 0;
    const ParamTable* table_ = nullptr;
    std::uint16_t headerSet_ = 0;  // LoggedSet of the last header written
    QString path_;
    QString lastError_;
    QDateTime startTime_;
    QDateTime stopTime_;
};

#pragma once

#include "concurrency/OrderedWork.h"
#include "files/DataLogReader.h"
#include "files/LogSampleSink.h"

#include <QDateTime>
#include <QStringList>

#include <atomic>

#include <cstdint>
#include <string>
#include <vector>

class QIODevice;
class PositionalOutput;

// Writes the CSV of a data log (see LogCsv.h) as the log is read, row by row:
// the samples are gathered into batches of rows, which workers turn into text
// and which are written in order, so that the memory used does not grow with
// the log. The header row needs every column name of the log first, so the
// log is read twice: once keeping no samples, for the names, and once to
// write the rows.
class LogCsvWriter : public LogSampleSink {
public:
    struct Plan {
        unsigned threads = 0;       // 0: MachineWorkers() (KORVEL_JOBS, else the cores)
        std::size_t batchRows = 0;  // rows a worker writes at a time; 0: as suits the names
    };

    // `names`: the header row's names (log_csv::Names of the first reading).
    LogCsvWriter(const QStringList& names, QIODevice& out, const Plan& plan);

    enum class Result { Written, DeviceFailed, LogFailed };
    // Writes the CSV of `first.path` to `out`: `first` is the log read once,
    // without its samples; `reader`, set up as for that reading, reads it
    // again, no further than the first reading went. With LogFailed,
    // `error` says why: the reader's words, or that the log changed (the
    // second reading did not give the first one's runs).
    static Result Export(DataLogReader& reader, const DataLogContents& first, QIODevice& out,
                         QString& error, const Plan& plan);
    static Result Export(DataLogReader& reader, const DataLogContents& first, QIODevice& out,
                         QString& error) {
        return Export(reader, first, out, error, Plan());
    }

    bool WriteHeader();
    void TakeSample(std::size_t runIndex, const LogRun& run, double seconds) override;
    void TakeSamples(std::size_t runIndex, const LogRun& run, const LogStretch& rows,
                     const LogStretchTimes& times) override;
    // Writes the rows still in hand; false when a write failed or a run named
    // a column that is not among the names.
    bool Finish();
    bool Failed() const { return failed_ || writeFailed_ || strange_; }
    // A run named a column that is not among the names.
    bool NamesDiffer() const { return strange_; }

private:
    // Rows of one run, name by name.
    struct Batch {
        QDateTime start;                         // the run's start time
        std::vector<double> seconds;             // each row's time after it
        int timePlace = -1;                      // the place of the run's "Время" column
        std::vector<double> times;               // its values, at timePlace
        std::vector<std::vector<float>> values;  // a column a name; NaN: not logged
        std::size_t Rows() const { return seconds.size(); }
    };

    void BeginRun(std::size_t runIndex, const LogRun& run);
    void TakeColumns(const LogRun& run);
    void TakeRows(const LogRun& run, const LogStretch& rows, const LogStretchTimes& times,
                  std::int64_t first, std::int64_t count);
    void Send();
    void WriteText(std::string text);
    static std::string Format(const Batch& batch);

    QStringList names_;
    QIODevice& out_;
    OrderedWork<std::string> work_;
    // The texts are written on threads of their own while the reading goes
    // on: in order, or, to a file that takes positions, at their places.
    PositionalOutput* positional_;
    qint64 position_ = 0;
    OrderedWork<bool> writes_;
    std::atomic<bool> writeFailed_{false};
    std::size_t rowsPerBatch_;
    Batch batch_;
    std::size_t runIndex_ = static_cast<std::size_t>(-1);
    std::size_t runColumns_ = 0;
    std::vector<int> columnAt_;  // per name: the run's column, or -1
    bool failed_ = false;
    bool strange_ = false;
};

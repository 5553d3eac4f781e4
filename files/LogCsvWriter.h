#pragma once

#include "concurrency/OrderedWork.h"
#include "files/DataLogReader.h"
#include "files/LogSampleSink.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class QIODevice;

// Writes the CSV of a data log (see LogCsv.h) as the log is read, row by row:
// the samples are gathered into batches of rows, which workers turn into text
// and which are written in order, so that the memory used does not grow with
// the log. The header row needs every column name of the log first, so the
// log is read twice: once keeping no samples, for the names, and once to
// write the rows.
class LogCsvWriter : public LogSampleSink {
public:
    struct Plan {
        unsigned threads = 0;       // 0: as many as the machine runs at once, up to 8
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
    // Writes the rows still in hand; false when a write failed or a run named
    // a column that is not among the names.
    bool Finish();
    bool Failed() const { return failed_ || strange_; }
    // A run named a column that is not among the names.
    bool NamesDiffer() const { return strange_; }

private:
    struct Batch {
        QDateTime start;               // the run's start time
        std::vector<std::int64_t> ms;  // each row's milliseconds after it
        std::vector<double> values;    // a row after another, a value a name
    };

    void TakeColumns(const LogRun& run);
    void Send();
    void WriteText(const std::string& text);
    static std::string Format(const Batch& batch, std::size_t places);

    QStringList names_;
    QIODevice& out_;
    OrderedWork<std::string> work_;
    std::size_t rowsPerBatch_;
    Batch batch_;
    std::size_t runIndex_ = static_cast<std::size_t>(-1);
    std::size_t runColumns_ = 0;
    std::vector<int> columnAt_;  // per name: the run's column, or -1
    bool failed_ = false;
    bool strange_ = false;
};

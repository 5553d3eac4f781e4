#pragma once

#include "files/DataLogContents.h"
#include "files/DataLogReader.h"
#include "graph/LogTraces.h"
#include "parameters/ParamTable.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

// A data log read on a thread of its own, together with the summaries its
// graphs draw from, while the caller goes on; the caller polls Finished() and
// Progress(), may Cancel(), and takes the result once finished.
class LogLoader {
public:
    struct Result {
        bool ok = false;
        DataLogReader::Failure failure = DataLogReader::Failure::None;
        QString error;
        std::unique_ptr<DataLogContents> contents;  // null on failure
        int run = -1;                               // the run shown, see ShownRun
        std::unique_ptr<LogTraces> traces;          // over contents->runs[run]
    };

    // The reader works on its own copy of `table`.
    LogLoader(const ParamTable& table, int periodSeconds);
    // Cancels a reading still going and waits for its thread.
    ~LogLoader();

    LogLoader(const LogLoader&) = delete;
    LogLoader& operator=(const LogLoader&) = delete;

    // Starts reading `path`; once per loader.
    void Start(const QString& path);
    void Cancel() { cancel_ = true; }
    bool Finished() const { return finished_; }
    // The part of the file read so far, 0 .. 1.
    double Progress() const;
    // The result, once Finished(); afterwards the loader holds nothing.
    Result Take();

    // The run a review shows: the last one that holds samples, else the last.
    static int ShownRun(const DataLogContents& contents);
    // Reads and prepares `path` on the calling thread.
    static Result Load(const QString& path, const ParamTable& table, int periodSeconds,
                       DataLogReader::Progress progress = {}, const DataLogReader::Plan& plan = {});

private:
    ParamTable table_;
    int period_;
    std::thread thread_;
    Result result_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::atomic<std::int64_t> read_{0};
    std::atomic<std::int64_t> total_{0};
};

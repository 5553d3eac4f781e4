/*
 * Reads a log on a worker thread and hands the result over through a join. The worker fills
 * result_ without a lock, so the caller must not touch it before Take() has joined; only the
 * atomics for progress, cancelling and completion are shared while it runs. Load() does the actual
 * work and also runs without a thread.
 */
#include "logplot/LogLoader.h"

LogLoader::LogLoader(const ParamTable& table, int periodSeconds)
    : table_(table), period_(periodSeconds) {}

LogLoader::~LogLoader() {
    // Cancelling first keeps the join short; destroying a std::thread that is still joinable would
    // terminate the program.
    Cancel();
    if (thread_.joinable())
        thread_.join();
}

void LogLoader::Start(const QString& path) {
    // The thread stays joinable after it has finished, so a second Start() is ignored until Take()
    // has joined it.
    if (thread_.joinable())
        return;
    thread_ = std::thread([this, path] {
        result_ = Load(path, table_, period_, [this](std::int64_t read, std::int64_t total) {
            read_ = read;
            total_ = total;
            return !cancel_;
        });
        // Set last, so that Finished() implies a complete result_.
        finished_ = true;
    });
}

double LogLoader::Progress() const {
    // The total is 0 until the first report, which would otherwise divide by zero.
    const std::int64_t total = total_;
    return total > 0 ? static_cast<double>(read_) / static_cast<double>(total) : 0.0;
}

LogLoader::Result LogLoader::Take() {
    if (thread_.joinable())
        thread_.join();
    return std::move(result_);
}

int LogLoader::ShownRun(const DataLogContents& contents) {
    // Runs of 500, 20 and 0 samples give index 1. If all are empty the last is taken, and with no
    // runs the result is -1.
    for (int i = static_cast<int>(contents.runs.size()) - 1; i >= 0; --i) {
        if (contents.runs[static_cast<std::size_t>(i)].Samples() > 0)
            return i;
    }
    return static_cast<int>(contents.runs.size()) - 1;
}

LogLoader::Result LogLoader::Load(const QString& path, const ParamTable& table, int periodSeconds,
                                  DataLogReader::Progress progress,
                                  const DataLogReader::Plan& plan) {
    Result result;
    DataLogReader reader(table, periodSeconds);
    reader.SetProgress(progress);
    reader.SetPlan(plan);
    if (!reader.Read(path)) {
        result.failure = reader.LastFailure();
        result.error = reader.LastError();
        return result;
    }
    // A cancel that came with the last block is still a cancel.
    if (progress && !progress(1, 1)) {
        result.failure = DataLogReader::Failure::Cancelled;
        return result;
    }
    // Held on the heap so that the run given to the traces below keeps its address when Result is
    // moved.
    result.contents = std::make_unique<DataLogContents>(reader.TakeContents());
    result.run = ShownRun(*result.contents);
    if (result.run < 0) {
        result.failure = DataLogReader::Failure::NotALog;
        result.error = reader.LastError();
        result.contents.reset();
        return result;
    }
    result.traces =
        std::make_unique<LogTraces>(result.contents->runs[static_cast<std::size_t>(result.run)]);
    result.ok = true;
    return result;
}

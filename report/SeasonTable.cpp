/*
 * Turns a folder of logs into one season of run rows sorted by start, with the failures kept
 * beside them. Read takes the marks from the comments file first, because each row is built with
 * them, then hands the names from LogsIn to ReadLogs. Several threads share that work, and each
 * log fills the result slot of its own index. The slots are merged in name order after the threads
 * have joined, so thread timing does not affect the order of rows or failures.
 */
#include "report/SeasonTable.h"

#include "files/DataLogReader.h"
#include "files/LogRun.h"
#include "report/CommentEntries.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace season_table {

namespace {

constexpr int kTankTemperature = 1;
constexpr int kColumnTemperature = 3;
constexpr int kReaders = 4;

double MaxOf(const LogRun& run, int param) {
    const int column = run.ColumnOfParam(param);
    // A log without this parameter gives a negative column, which must not reach the index below.
    if (column < 0)
        return SeasonRow::kNone;
    const LogColumn& c = run.Columns()[static_cast<std::size_t>(column)];
    // False when min is above max or either is NaN, so a column without a usable range gives
    // kNone.
    return c.min <= c.max ? c.max : SeasonRow::kNone;
}

SeasonRow RowOf(const QString& file, int index, const LogRun& run,
                const std::vector<CommentMark>& marks) {
    SeasonRow row;
    row.file = file;
    row.run = index + 1;
    row.start = run.StartTime();
    row.samples = run.Samples();
    // The time of the last sample; with no samples the index would be -1, so the duration is 0.
    row.durationSeconds = run.Samples() > 0 ? run.Time(run.Samples() - 1) : 0.0;
    row.cuts = run_cuts::Of(marks, run, {});
    row.maxTank = MaxOf(run, kTankTemperature);
    row.maxColumn = MaxOf(run, kColumnTemperature);
    row.stopLine = run.StopTime().isValid();
    return row;
}

// The marks of the folder's comments file; none when there is none.
std::vector<CommentMark> FolderMarks(const QDir& dir, Season& season) {
    // The first name that is a regular file decides: if it cannot be read, the second name is not
    // tried.
    for (const QString& name : kCommentsNames) {
        const QString path = dir.filePath(name);
        if (!QFileInfo(path).isFile())
            continue;
        std::vector<CommentEntry> entries;
        QString error;
        if (!comment_entries::Read(path, entries, error)) {
            season.failures.push_back({name, error});
            return {};
        }
        return comment_entries::MarksOf(entries);
    }
    return {};
}

// What one log gave: a row per run, or why it could not be read.
struct LogRows {
    std::vector<SeasonRow> rows;
    std::optional<SeasonFailure> failure;
};

// What every log is read with: the marks, the tables, the reader's threads.
struct LogReading {
    QString folder;
    // The table and the marks are held by reference and must outlive all reader threads.
    const ParamTable& table;
    int period;
    const std::vector<CommentMark>& marks;
    DataLogReader::Plan plan;
};

// Runs on several threads at once, so each call makes its own reader and shares only the const
// settings.
LogRows ReadLog(const LogReading& reading, const QString& file) {
    DataLogReader reader(reading.table, reading.period);
    reader.SetPlan(reading.plan);
    const QString path = QDir(reading.folder).filePath(file);
    LogRows result;
    if (!reader.Read(path)) {
        // The reader's words begin with the path, which the table gives apart.
        QString reason = reader.LastError();
        // The 2 is for the colon and space: with path "a.log", "a.log: bad header" becomes "bad
        // header".
        if (reason.startsWith(path + QStringLiteral(": ")))
            reason.remove(0, path.size() + 2);
        result.failure = SeasonFailure{file, reason};
        return result;
    }
    const DataLogContents contents = reader.TakeContents();
    for (std::size_t i = 0; i < contents.runs.size(); ++i)
        result.rows.push_back(RowOf(file, static_cast<int>(i), contents.runs[i], reading.marks));
    return result;
}

// Reads the logs kReaders at a time, each reader on its share of the
// machine's threads: what a reader does in file order on its own thread
// goes on beside the others.
std::vector<LogRows> ReadLogs(const LogReading& reading, const QStringList& logs,
                              const Progress& progress) {
    const int count = static_cast<int>(logs.size());
    // Sized before any thread starts, so the slots never move and each thread writes its own
    // without the lock.
    std::vector<LogRows> results(logs.size());
    std::atomic<int> next{0};
    std::mutex told;
    int done = 0;
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            results[static_cast<std::size_t>(i)] = ReadLog(reading, logs[i]);
            // Guards the count and the callback together, so progress sees 1, 2, 3 up to count in
            // order; a slow callback holds up the other readers.
            const std::lock_guard<std::mutex> lock(told);
            ++done;
            if (progress)
                progress(done, count);
        }
    };
    std::vector<std::thread> readers;
    // Starts at 1 because the calling thread is a reader too: 10 logs give 3 extra threads, 2 logs
    // give 1, and none or one gives 0.
    for (int r = 1; r < std::min(kReaders, count); ++r)
        readers.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must end before it returns.
    for (std::thread& reader : readers)
        reader.join();
    return results;
}

}  // namespace

QStringList LogsIn(const QString& folder) {
    QStringList logs;
    const QDir dir(folder);
    static const QStringList kOutputs{QStringLiteral("csv"), QStringLiteral("html"),
                                      QStringLiteral("htm"), QStringLiteral("pdf"),
                                      QStringLiteral("png")};
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!kCommentsNames.contains(name) &&
            !kOutputs.contains(QFileInfo(name).suffix().toLower()))
            logs << name;
    }
    return logs;
}

Season Read(const QString& folder, const ParamTable& table, int periodSeconds,
            const Progress& progress) {
    Season season;
    const QDir dir(folder);
    const std::vector<CommentMark> marks = FolderMarks(dir, season);
    LogReading reading{folder, table, periodSeconds, marks, {}};
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
    // With 16 hardware threads each reader gets 4; with 4 it still gets 2.
    reading.plan.threads = std::max(2u, machine / kReaders);
    for (LogRows& log : ReadLogs(reading, LogsIn(folder), progress)) {
        if (log.failure)
            season.failures.push_back(*log.failure);
        season.rows.insert(season.rows.end(), log.rows.begin(), log.rows.end());
    }
    // Stable, so runs with the same start keep the file and run order of the merge.
    std::stable_sort(season.rows.begin(), season.rows.end(),
                     [](const SeasonRow& a, const SeasonRow& b) { return a.start < b.start; });
    return season;
}

}  // namespace season_table

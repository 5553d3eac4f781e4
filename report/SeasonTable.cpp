#include "report/SeasonTable.h"

#include "files/DataLogReader.h"
#include "files/LogRun.h"
#include "report/CommentEntries.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace season_table {

namespace {

constexpr int kTankTemperature = 1;
constexpr int kColumnTemperature = 3;

double MaxOf(const LogRun& run, int param) {
    const int column = run.ColumnOfParam(param);
    if (column < 0)
        return SeasonRow::kNone;
    const LogColumn& c = run.Columns()[static_cast<std::size_t>(column)];
    return c.min <= c.max ? c.max : SeasonRow::kNone;
}

SeasonRow RowOf(const QString& file, int index, const LogRun& run,
                const std::vector<CommentMark>& marks) {
    SeasonRow row;
    row.file = file;
    row.run = index + 1;
    row.start = run.StartTime();
    row.samples = run.Samples();
    row.durationSeconds = run.Samples() > 0 ? run.Time(run.Samples() - 1) : 0.0;
    row.cuts = run_cuts::Of(marks, run, {});
    row.maxTank = MaxOf(run, kTankTemperature);
    row.maxColumn = MaxOf(run, kColumnTemperature);
    row.stopLine = run.StopTime().isValid();
    return row;
}

// The marks of the folder's comments file; none when there is none.
std::vector<CommentMark> FolderMarks(const QDir& dir, Season& season) {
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

void ReadLog(const QDir& dir, const QString& file, const ParamTable& table, int period,
             const std::vector<CommentMark>& marks, Season& season) {
    DataLogReader reader(table, period);
    const QString path = dir.filePath(file);
    if (!reader.Read(path)) {
        // The reader's words begin with the path, which the table gives apart.
        QString reason = reader.LastError();
        if (reason.startsWith(path + QStringLiteral(": ")))
            reason.remove(0, path.size() + 2);
        season.failures.push_back({file, reason});
        return;
    }
    const DataLogContents contents = reader.TakeContents();
    for (std::size_t i = 0; i < contents.runs.size(); ++i)
        season.rows.push_back(RowOf(file, static_cast<int>(i), contents.runs[i], marks));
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
    const QStringList logs = LogsIn(folder);
    for (int i = 0; i < logs.size(); ++i) {
        ReadLog(dir, logs[i], table, periodSeconds, marks, season);
        if (progress)
            progress(i + 1, static_cast<int>(logs.size()));
    }
    std::stable_sort(season.rows.begin(), season.rows.end(),
                     [](const SeasonRow& a, const SeasonRow& b) { return a.start < b.start; });
    return season;
}

}  // namespace season_table

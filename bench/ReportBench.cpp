// korvelctl report without the process around it: a day-long run's report
// (read, gathered, drawn and laid out as PDF or HTML in memory), and the
// table of a season of day-long logs in one folder.

#include "bench/BenchLogs.h"
#include "files/CommentMarks.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogLoader.h"
#include "platform/Cp1251.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "report/RunReport.h"
#include "report/SeasonOutput.h"
#include "report/SeasonTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kSeasonLogs = 100;

// Four marks a few hours apart, from the start of the benchmark's logs on.
std::vector<CommentEntry> BenchComments(const QDateTime& start) {
    std::vector<CommentEntry> entries;
    for (int i = 1; i <= 4; ++i)
        entries.push_back({start.addSecs(i * 3 * 3600), QStringLiteral("Отбор %1").arg(i)});
    return entries;
}

// Counter: lines a second.
void SetLines(benchmark::State& state, std::int64_t lines) {
    state.counters["lines_per_second"] = benchmark::Counter(
        static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

// The report of a day-long run: the log read with its summaries, then the
// report gathered and laid out. Argument: 1 for the PDF, 0 for the HTML.
void BM_RunReport(benchmark::State& state) {
    const QString path = BenchLogs::Instance().LogOf(kDay);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    const ParamTable table;
    const GraphTable graphs;
    const ColorTable colours;
    for (auto _ : state) {
        LogLoader::Result log = LogLoader::Load(path, table, 1);
        if (!log.ok) {
            state.SkipWithError(log.error.toStdString().c_str());
            return;
        }
        RunReport::Sources sources = RunReport::Sources::Of(path, *log.contents, log.run,
                                                            *log.traces, table, graphs, colours);
        sources.comments = BenchComments(sources.run->StartTime());
        const RunReport report = RunReport::Build(std::move(sources));
        const QByteArray bytes =
            state.range(0) != 0 ? report_pdf::Of(report)
                                : report_html::Of(report, report_html::Flavour::Browser).toUtf8();
        benchmark::DoNotOptimize(bytes.size());
    }
    SetLines(state, kDay);
}
BENCHMARK(BM_RunReport)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A folder of day-long logs, one a day, with a comments file beside them:
// copies of the benchmark's log under start lines a day apart.
class SeasonFolder {
public:
    static SeasonFolder& Instance() {
        static SeasonFolder folder;
        return folder;
    }
    bool Valid() const { return valid_; }
    QString Path() const { return dir_.path(); }

private:
    SeasonFolder()
        : dir_(QFileInfo(BenchLogs::Instance().LogOf(kDay))
                   .dir()
                   .filePath(QStringLiteral("season-XXXXXX"))) {
        const QString log = BenchLogs::Instance().LogOf(kDay);
        QFile source(log);
        if (!dir_.isValid() || log.isEmpty() || !source.open(QIODevice::ReadOnly))
            return;
        QByteArray bytes = source.readAll();
        const qsizetype firstLineEnd = bytes.indexOf('\n');
        const QDateTime first = ParseLogTime(QString::fromLatin1(bytes.left(firstLineEnd)).mid(7));
        const QByteArray rest = bytes.mid(firstLineEnd);
        QByteArray comments;
        for (int day = 0; day < kSeasonLogs; ++day) {
            const QDateTime start = first.addDays(day);
            QFile out(
                dir_.filePath(QStringLiteral("day-%1.txt").arg(day, 3, 10, QLatin1Char('0'))));
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(cp1251::Encode(FormatLogStartLine(start)) + rest) < 0)
                return;
            for (const CommentEntry& entry : BenchComments(start))
                comments +=
                    cp1251::Encode(comment_marks::MarkLine(entry.time, entry.text)) + "\r\n";
        }
        QFile notes(dir_.filePath(season_table::kCommentsNames.front()));
        valid_ = notes.open(QIODevice::WriteOnly) && notes.write(comments) == comments.size();
    }

    QTemporaryDir dir_;
    bool valid_ = false;
};

// The whole season tabled as CSV in memory.
void BM_SeasonTable(benchmark::State& state) {
    SeasonFolder& folder = SeasonFolder::Instance();
    if (!folder.Valid()) {
        state.SkipWithError("cannot write the season's logs");
        return;
    }
    const ParamTable table;
    for (auto _ : state) {
        const Season season = season_table::Read(folder.Path(), table, 1);
        if (season.rows.size() != kSeasonLogs) {
            state.SkipWithError("not every log was read");
            return;
        }
        benchmark::DoNotOptimize(season_output::Csv(season, table).size());
    }
    SetLines(state, kDay * kSeasonLogs);
}
BENCHMARK(BM_SeasonTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

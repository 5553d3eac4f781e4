// Reads the fuzzer's bytes as a data log and a comments file (split at the
// first byte 0x1E, the record separator) and gathers what a run report says
// of each run, without its picture, then lays it out as both forms of HTML.
// Checks that the cuts lie in the run in time order with fractions that add
// up to the run from the first cut on, that each column's extremes hold its
// mean, that the breaks rise through the run, that the comments are of the
// run and in time order, and that no text of the files reaches the HTML
// unescaped.
#include "files/DataLogReader.h"
#include "fuzz/FuzzCheck.h"
#include "graph/RateTraces.h"
#include "overlay/LogRateInput.h"
#include "parameters/ParamTable.h"
#include "report/HeatUp.h"
#include "report/ReportHtml.h"
#include "report/RunReport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>

using fuzz::Check;

namespace {

constexpr char kSeparator = '\x1e';
constexpr int kColumnTemperature = 3;

void CheckCuts(const RunReport& report, const LogRun& run) {
    double before = 0.0;
    double fractions = 0.0;
    for (const RunCut& cut : report.cuts) {
        Check(cut.sample >= 0 && cut.sample < run.Samples());
        Check(cut.seconds >= before);
        Check(cut.fractionSeconds >= 0.0);
        before = cut.seconds;
        fractions += cut.fractionSeconds;
    }
    if (!report.cuts.empty())
        Check(std::fabs(report.cuts.front().seconds + fractions - report.durationSeconds) <
              1e-6 * (1.0 + std::fabs(report.durationSeconds)));
}

void CheckStats(const RunReport& report) {
    for (const ColumnStats& s : report.stats) {
        if (s.count == 0)
            continue;
        const double slack = 1e-9 * (std::fabs(s.min) + std::fabs(s.max) + 1.0);
        Check(s.min <= s.mean + slack && s.mean <= s.max + slack);
        Check(s.first >= s.min && s.first <= s.max && s.last >= s.min && s.last <= s.max);
    }
}

void CheckBreaksAndComments(const RunReport& report, const LogRun& run) {
    std::int64_t sample = 0;
    for (const RunBreak& b : report.breaks) {
        Check(b.sample > sample && b.sample < run.Samples());
        sample = b.sample;
    }
    for (std::size_t i = 0; i < report.comments.size(); ++i) {
        Check(report.comments[i].time >= run.DateTime(0));
        Check(i == 0 || report.comments[i - 1].time <= report.comments[i].time);
    }
}

// `text` with every character but its line ends (which the HTML breaks) an x.
QString PlainText(QString text) {
    for (QChar& c : text) {
        if (c != QLatin1Char('\n'))
            c = QLatin1Char('x');
    }
    return text;
}

// The report with every text that came from the files made plain.
RunReport Plain(RunReport report) {
    for (CommentEntry& entry : report.comments)
        entry.text = PlainText(entry.text);
    for (RunCut& cut : report.cuts)
        cut.text = PlainText(cut.text);
    for (ColumnStats& s : report.stats)
        s.name = PlainText(s.name);
    return report;
}

// The texts of the files bring no tag of their own: the HTML has as many
// tags as that of the plain report.
void CheckHtml(const RunReport& report) {
    const RunReport plain = Plain(report);
    for (auto flavour : {report_html::Flavour::Browser, report_html::Flavour::Print}) {
        const QString html = report_html::Of(report, flavour);
        Check(html.count(QLatin1Char('<')) ==
              report_html::Of(plain, flavour).count(QLatin1Char('<')));
        Check(html.count(QLatin1Char('>')) ==
              report_html::Of(plain, flavour).count(QLatin1Char('>')));
    }
}

RunReport Gather(const QString& path, const LogRun& run, const std::vector<CommentEntry>& all,
                 const ParamTable& table) {
    RunReport report;
    report.path = path;
    report.samples = run.Samples();
    report.durationSeconds = run.Samples() > 0 ? run.Time(run.Samples() - 1) : 0.0;
    report.comments = comment_entries::DuringRun(all, run);
    report.cuts = run_cuts::Of(comment_entries::MarksOf(all), run, {});
    report.stats = column_stats::Of(run, table);
    report.breaks = run_breaks::Of(run);
    LogRateInput input(run);
    RateTraces rates(input);
    report.heatUpSeconds = heat_up::Seconds(run, run.ColumnOfParam(kColumnTemperature), rates);
    return report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("log.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = bytes.indexOf(kSeparator);
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray log = split < 0 ? bytes : bytes.left(split);
        Check(file.write(log) == log.size());
    }
    const std::vector<CommentEntry> comments =
        comment_entries::Parse(split < 0 ? QByteArray() : bytes.mid(split + 1));
    const ParamTable table = ParamTable::Defaults();
    DataLogReader reader(table, 1);
    if (!reader.Read(path))
        return 0;
    for (const LogRun& run : reader.Contents().runs) {
        const RunReport report = Gather(path, run, comments, table);
        CheckCuts(report, run);
        CheckStats(report);
        CheckBreaksAndComments(report, run);
        if (report.heatUpSeconds)
            Check(*report.heatUpSeconds >= 0.0 && *report.heatUpSeconds <= report.durationSeconds);
        CheckHtml(report);
    }
    return 0;
}

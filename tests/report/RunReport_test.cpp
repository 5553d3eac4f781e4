/*
 * Builds reports from a generated log and checks the figures in them, the HTML and PDF made from
 * them, and the heat-up search on its own. The fixture writes a log and its comments into a
 * temporary folder and loads the log for each test; Report() then reads the comments and builds
 * the report of the run asked for. The PDF tests read their output back through the poppler tools,
 * and the printing test also needs chromium. The heat-up tests use no files and build their runs
 * in memory.
 */
#include "report/RunReport.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "graph/RateTraces.h"
#include "logplot/LogLoader.h"
#include "overlay/LogRateInput.h"
#include "parameters/ParamTable.h"
#include "report/HeatUp.h"
#include "report/ReportHtml.h"
#include "report/ReportPdf.h"
#include "tests/support/RunFixture.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>

namespace {

// The fixture's log read as korvelctl reads it, and a report of one of its runs.
class RunReportTest : public testing::Test {
protected:
    // A failed assertion here ends the test before its body, so Report() can rely on a loaded log
    // with two runs. The log's file name matters later as well: the PDF test looks for it in the
    // extracted text.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("прогон.txt"));
        ASSERT_TRUE(run_fixture::WriteLog(path));
        ASSERT_TRUE(run_fixture::WriteComments(dir.filePath(QStringLiteral("Comments.txt"))));
        log = LogLoader::Load(path, params, 1);
        ASSERT_TRUE(log.ok) << log.error.toStdString();
        ASSERT_EQ(log.contents->runs.size(), 2u);
    }

    RunReport Report(int run = 0) {
        // The traces held in log belong to the run in log.run, so they are rebuilt when another
        // run is asked for, and before Sources::Of takes them. Setting log.run afterwards keeps
        // the two in step: Report(1) followed by Report(0) builds new traces for run 0, while a
        // repeated call for the same run reuses them.
        if (run != log.run)
            log.traces =
                std::make_unique<LogTraces>(log.contents->runs[static_cast<std::size_t>(run)]);
        log.run = run;
        RunReport::Sources sources =
            RunReport::Sources::Of(path, *log.contents, run, *log.traces, params, graphs, colours);
        QString error;
        // The comments are read from disk at each call, which lets a test rewrite Comments.txt
        // after SetUp and see the change without loading the log again.
        EXPECT_TRUE(comment_entries::Read(dir.filePath(QStringLiteral("Comments.txt")),
                                          sources.comments, error));
        return RunReport::Build(std::move(sources));
    }

    QTemporaryDir dir;
    QString path;
    ParamTable params;
    GraphTable graphs;
    ColorTable colours;
    LogLoader::Result log;
};

// Gives -1 for a name that is not there, so callers check the index before casting it to
// std::size_t, where -1 would become a huge number.
int IndexOf(const QStringList& names, const char* name) {
    return static_cast<int>(names.indexOf(QString::fromUtf8(name)));
}

// The pointer leads into report.stats and holds only while that report lives, so callers keep the
// report in a local variable. Null means that the report has no such column.
const ColumnStats* StatsNamed(const RunReport& report, const char* name) {
    for (const ColumnStats& s : report.stats) {
        if (s.name == QString::fromUtf8(name))
            return &s;
    }
    return nullptr;
}

TEST_F(RunReportTest, TheFixturesCutsFractionsMaximaHeatUpAndBreaksAreFound) {
    const RunReport report = Report(0);
    // One sample a second from 0 to 3599 would make 3600; the 11-second gap checked below leaves
    // out 10 of them, hence 3590. The duration is that of the last sample, 3599 s, while the stop
    // time is a full hour after the start.
    EXPECT_EQ(report.samples, 3590);
    EXPECT_EQ(report.durationSeconds, 3599.0);
    EXPECT_EQ(report.start, run_fixture::Start());
    EXPECT_EQ(report.stop, run_fixture::Start().addSecs(3600));
    EXPECT_FALSE(report.picture.isNull());

    const int tank = IndexOf(report.temperatureNames, "Тбак");
    const int column = IndexOf(report.temperatureNames, "Ткол");
    ASSERT_GE(tank, 0);
    ASSERT_GE(column, 0);
    // Seconds count from the start of the run, and a fraction lasts until the next cut: 2400 -
    // 1800 = 600 and 3300 - 2400 = 900. No cut follows the last one, so it runs to the last
    // sample: 3599 - 3300 = 299.
    const struct {
        const char* text;
        double seconds;
        double tank;
        double column;
        double fraction;
    } cuts[] = {{"Головы", 1800, 98.0, 78.0, 600},
                {"Тело", 2400, 98.0, 78.0, 900},
                {"Хвосты", 3300, 98.0, 81.51, 299}};
    // The sizes must agree before the loop, which indexes report.cuts by the rows of the expected
    // table.
    ASSERT_EQ(report.cuts.size(), std::size(cuts));
    for (std::size_t i = 0; i < std::size(cuts); ++i) {
        const RunCut& cut = report.cuts[i];
        EXPECT_EQ(cut.text.toStdString(), cuts[i].text);
        EXPECT_EQ(cut.time, run_fixture::Start().addSecs(static_cast<int>(cuts[i].seconds)));
        EXPECT_EQ(cut.seconds, cuts[i].seconds);
        EXPECT_NEAR(cut.values[static_cast<std::size_t>(tank)], cuts[i].tank, 1e-4);
        EXPECT_NEAR(cut.values[static_cast<std::size_t>(column)], cuts[i].column, 1e-4);
        EXPECT_EQ(cut.fractionSeconds, cuts[i].fraction) << cuts[i].text;
    }

    const ColumnStats* tankStats = StatsNamed(report, "Тбак");
    ASSERT_NE(tankStats, nullptr);
    EXPECT_NEAR(tankStats->max, 99.5, 1e-4);
    EXPECT_EQ(tankStats->maxSeconds, 3000.0);
    EXPECT_NEAR(tankStats->first, 20.0, 1e-4);
    const ColumnStats* columnStats = StatsNamed(report, "Ткол");
    ASSERT_NE(columnStats, nullptr);
    // This maximum falls on the last sample and the minimum on the first, so statistics that left
    // out either end of the run would fail here.
    EXPECT_NEAR(columnStats->max, 85.0, 1e-4);
    EXPECT_EQ(columnStats->maxSeconds, 3599.0);
    EXPECT_NEAR(columnStats->min, 20.0, 1e-4);
    EXPECT_EQ(columnStats->minSeconds, 0.0);
    const ColumnStats* strength = StatsNamed(report, "Крепость");
    ASSERT_NE(strength, nullptr) << "a column the table does not know keeps its Cyrillic name";
    EXPECT_NEAR(strength->last, 75.99, 1e-4);
    // The time column gives the seconds of the samples and gets no statistics of its own.
    EXPECT_EQ(StatsNamed(report, "Время"), nullptr);

    ASSERT_TRUE(report.heatUpSeconds.has_value());
    EXPECT_EQ(*report.heatUpSeconds, 1560.0);

    ASSERT_EQ(report.breaks.size(), 2u);
    EXPECT_EQ(report.breaks[0].kind, RunBreak::Kind::Gap);
    EXPECT_EQ(report.breaks[0].seconds, 2010.0);
    EXPECT_EQ(report.breaks[0].length, 11.0);
    EXPECT_EQ(report.breaks[1].kind, RunBreak::Kind::Restart);
    EXPECT_EQ(report.breaks[1].seconds, 3400.0);
}

TEST_F(RunReportTest, TheCommentsOfTheRunComeInTimeOrderWithTheirFollowingLines) {
    // The entries are written out of order: the report puts them in order.
    QByteArray shuffled = run_fixture::CommentLines();
    const QList<QByteArray> lines = shuffled.split('\n');
    // The fifth line moves to the front while the first four stay together, because a line that
    // continues an entry belongs to the entry right above it. Report() has to come after the file
    // is rewritten, since that call is what reads it.
    shuffled =
        lines[4] + '\n' + lines[0] + '\n' + lines[1] + '\n' + lines[2] + '\n' + lines[3] + '\n';
    ASSERT_TRUE(run_fixture::WriteBytes(dir.filePath(QStringLiteral("Comments.txt")), shuffled));
    const RunReport report = Report(0);
    ASSERT_EQ(report.comments.size(), 3u);
    EXPECT_EQ(report.comments[0].text.toStdString(), "Головы");
    EXPECT_EQ(report.comments[1].text.toStdString(), "Тело\nотбор 2 л/ч");
    EXPECT_EQ(report.comments[2].text.toStdString(), "Хвосты");
    ASSERT_EQ(report.cuts.size(), 3u);
    // A cut takes just the first line of its comment; the line about the rate stays in
    // report.comments.
    EXPECT_EQ(report.cuts[1].text.toStdString(), "Тело");
}

TEST_F(RunReportTest, ARunWithoutStopLineOrMarksSaysSo) {
    const RunReport report = Report(1);
    EXPECT_FALSE(report.stop.isValid());
    EXPECT_EQ(report.samples, 100);
    EXPECT_TRUE(report.cuts.empty());
    EXPECT_TRUE(report.comments.empty());
    EXPECT_FALSE(report.heatUpSeconds.has_value()) << "Ткол never stands still";
    const QString html = report_html::Of(report, report_html::Flavour::Browser);
    EXPECT_TRUE(html.contains(QStringLiteral("без строки окончания записи")));
    // Report() counts runs from 0 but the page counts them from 1, so run 1 of the two reads as
    // the second of two.
    EXPECT_TRUE(html.contains(QStringLiteral("2 из 2")));
}

// The picture inline, fields to type in, nothing fetched from elsewhere.
TEST_F(RunReportTest, TheHtmlIsOneFileWithThePictureInlineAndFieldsToFill) {
    const QString html = report_html::Of(Report(0), report_html::Flavour::Browser);
    const QRegularExpression image(
        QStringLiteral("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
    const QRegularExpressionMatch m = image.match(html);
    ASSERT_TRUE(m.hasMatch());
    // Decoding the captured base64 proves more than its presence: data that is cut short or is no
    // PNG gives a null image, whose size is 0 by 0.
    const QImage picture =
        QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(picture.size(), QSize(ReportPicture::kWidth, ReportPicture::kHeight));
    EXPECT_EQ(html.count(QStringLiteral("src=")), 1);
    EXPECT_FALSE(html.contains(QStringLiteral("http")));
    EXPECT_EQ(html.count(QStringLiteral("<input")), 4);
    EXPECT_TRUE(html.contains(QStringLiteral("size: A4")));
    // These are the figures of the first test as a reader sees them. The cut at 1800 s after
    // 09:00:00 becomes 09:30:00, the fractions of 600, 900 and 299 s become 0:10:00, 0:15:00 and
    // 0:04:59, the tank's maximum at 3000 s becomes 0:50:00 and the heat-up of 1560 s becomes
    // 0:26:00.
    for (const char* text : {"09:30:00", "0:10:00", "0:15:00", "0:04:59", "81.51", "99.50",
                             "0:50:00", "0:26:00", "Сброс данных", "отбор 2 л/ч", "Крепость"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
}

// A missing tool is a failure and not a skip. The check is an EXPECT because gtest's fatal
// assertions work only in functions that return void, so the empty path is still returned.
QString Tool(const char* name) {
    const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(tool.isEmpty()) << name << " (poppler-utils) is needed to read the PDF back";
    return tool;
}

// Returns what the tool printed, which is why pdftotext is given "-" as its output file. A tool
// that takes over 30 seconds or exits with an error is recorded as a failure, yet the caller goes
// on with whatever text there is.
QString RunTool(const char* name, const QStringList& arguments) {
    QProcess process;
    process.start(Tool(name), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext reads the numbers and the Russian words back; every font is embedded.
TEST_F(RunReportTest, ThePdfReadsBackInRussianWithItsFontsEmbedded) {
    const QByteArray pdf = report_pdf::Of(Report(0));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(run_fixture::WriteBytes(file, pdf));
    const QString text =
        RunTool("pdftotext", {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const char* words : {"Отчёт о прогоне",
                              "прогон.txt",
                              "2026-01-14 09:00:00",
                              "2026-01-14 10:00:00",
                              "0:59:59",
                              "3590",
                              "Головы",
                              "Хвосты",
                              "0:10:00",
                              "0:15:00",
                              "0:04:59",
                              "81.51",
                              "99.50",
                              "85.00",
                              "0:26:00",
                              "Сброс данных",
                              "Пропуск",
                              "0:00:11",
                              "отбор 2 л/ч",
                              "Крепость",
                              "Оператор",
                              "Объём загрузки"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    const QString info = RunTool("pdfinfo", {file});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GE(pages.captured(1).toInt(), 1);
    EXPECT_LE(pages.captured(1).toInt(), 2);
    EXPECT_TRUE(info.contains(QStringLiteral("A4")));
    // pdffonts prints two lines of table head, dropped by mid(2), and then a line for each font
    // with yes or no columns. An empty list fails first, as the loop would otherwise pass without
    // checking anything.
    const QStringList fonts =
        RunTool("pdffonts", {file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\byes\\b.*\\byes\\b"))))
            << font.toStdString();
}

// However many cuts push the sections down, no page ends with a heading
// whose section begins the next one.
TEST_F(RunReportTest, NoPageOfThePdfEndsWithAHeading) {
    // These are compared with whole trimmed lines, so they must match the headings of the PDF word
    // for word; a heading reworded there has to be changed here too, or the test stops noticing
    // it.
    const QStringList headings{
        QStringLiteral("Отметки (отборы)"), QStringLiteral("Параметры"),
        QStringLiteral("Разогрев"),         QStringLiteral("Сбросы данных и пропуски"),
        QStringLiteral("Комментарии"),      QStringLiteral("Заполняется вручную")};
    const RunReport fixture = Report(0);
    for (int extra = 0; extra < 12; ++extra) {
        SCOPED_TRACE(extra);
        // Each round starts from a fresh copy, so the added cuts do not pile up: round 3 has 3 + 3
        // = 6 cuts. Rows added one at a time move the sections below in small steps, which tries
        // many positions of the page break.
        RunReport report = fixture;
        for (int i = 0; i < extra; ++i)
            report.cuts.push_back(fixture.cuts.back());
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_TRUE(run_fixture::WriteBytes(file, report_pdf::Of(report)));
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                                  .match(RunTool("pdfinfo", {file}));
        ASSERT_TRUE(pages.hasMatch());
        for (int page = 1; page <= pages.captured(1).toInt(); ++page) {
            // The same number for -f and -l extracts a single page. Blank lines are dropped below,
            // so text.back() is the last line with words on it.
            const QStringList lines =
                RunTool("pdftotext",
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), file, QStringLiteral("-")})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QStringList text;
            for (const QString& line : lines) {
                if (!line.trimmed().isEmpty() && line.trimmed() != QStringLiteral("\f"))
                    text << line.trimmed();
            }
            ASSERT_FALSE(text.isEmpty());
            EXPECT_FALSE(headings.contains(text.back()))
                << "page " << page << " ends with " << text.back().toStdString();
        }
    }
}

// The HTML printed by a browser gives the same pages: A4, one or two, with
// the same numbers on them.
TEST_F(RunReportTest, TheHtmlPrintsOnTheSameA4Pages) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it)";
    const QString html = dir.filePath(QStringLiteral("report.html"));
    ASSERT_TRUE(run_fixture::WriteBytes(
        html, report_html::Of(Report(0), report_html::Flavour::Browser).toUtf8()));
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // A profile folder of its own keeps the browser away from the user's profile and any instance
    // running on it, and is removed after the test.
    QTemporaryDir profile;
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--user-data-dir=") + profile.path(),
                          QStringLiteral("--no-pdf-header-footer"),
                          QStringLiteral("--print-to-pdf=") + pdf};
    // Chromium refuses to start as root with its sandbox on, which is the usual case in a
    // container.
    if (::getuid() == 0)
        arguments << QStringLiteral("--no-sandbox");
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(chromium, arguments << QUrl::fromLocalFile(html).toString());
    ASSERT_TRUE(browser.waitForFinished(60000)) << browser.readAll().toStdString();
    // The exit code is not looked at; the printed file has to be there before pdfinfo can read it.
    // Merged channels put the browser's messages from both streams into the failure text.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << browser.readAll().toStdString();
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+[12]\\n"))))
        << info.toStdString();
    const QString text = RunTool("pdftotext", {pdf, QStringLiteral("-")});
    for (const char* words : {"Отчёт о прогоне", "0:04:59", "81.51", "0:26:00", "Оператор"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}

// A run of one column, a sample a second, from `values`.
std::unique_ptr<LogRun> ColumnRun(const std::vector<double>& values) {
    auto run = std::make_unique<LogRun>(run_fixture::Start(), 1, 1);
    run->AddHeader({QStringLiteral("Время"), QStringLiteral("Ткол")}, ParamTable(), 2);
    for (std::size_t t = 0; t < values.size(); ++t) {
        // The values follow the order of the header: time first, then the column. Finish comes
        // after the last sample and before the run is handed out.
        const double line[] = {static_cast<double>(t), values[t]};
        run->AppendSample(line, static_cast<std::int64_t>(t));
    }
    run->Finish();
    return run;
}

std::optional<double> HeatUpOf(const std::vector<double>& values) {
    // The rates are built on the input and the input on the run. Locals are destroyed in reverse
    // order, so declaring them this way lets none outlive what it was built from.
    const std::unique_ptr<LogRun> run = ColumnRun(values);
    LogRateInput input(*run);
    RateTraces rates(input);
    return heat_up::Seconds(*run, 1, rates);
}

// The expected seconds lie a minute after the column settles: in the first case the ramp ends at
// 900 and the answer is 960. A column that never settles, or never rose, gives nullopt instead of
// a number.
TEST(HeatUp, IsTheFirstSteadyMinuteAfterTheColumnWarmed) {
    const auto ramp = [](int coldUntil, int warmAt, double from, double to, int seconds) {
        std::vector<double> v;
        for (int t = 0; t < seconds; ++t) {
            // The clamp holds the value at `from` until coldUntil and at `to` from warmAt on, with
            // a straight line between. For ramp(600, 900, 20, 78, 1200), second 750 gives k = 0.5
            // and a value of 49.
            const double k = std::clamp((t - coldUntil) / double(warmAt - coldUntil), 0.0, 1.0);
            v.push_back(from + (to - from) * k);
        }
        return v;
    };
    // Cold and steady for ten minutes, then warmed: the cold minutes are not the heat-up.
    EXPECT_EQ(HeatUpOf(ramp(600, 900, 20, 78, 1200)), std::optional<double>(960));
    // Never standing still.
    EXPECT_EQ(HeatUpOf(ramp(0, 1200, 20, 78, 1200)), std::nullopt);
    // Already warm: it never rose, so no heat-up is told.
    EXPECT_EQ(HeatUpOf(std::vector<double>(600, 78.0)), std::nullopt);
    // A steady stretch cut short before its minute counts from the next one.
    std::vector<double> bump = ramp(100, 200, 20, 78, 800);
    for (int t = 290; t < 300; ++t)
        bump[static_cast<std::size_t>(t)] = 79.0;
    // The ramp ends at 200, so by the same minute's delay the first steady stretch would count
    // from 260, but the bump at 290 ends it after 30 s. The value is back at 78 from second 300
    // on, and 300 + 60 = 360.
    EXPECT_EQ(HeatUpOf(bump), std::optional<double>(360));
}

}  // namespace

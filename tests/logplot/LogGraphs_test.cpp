#include "logplot/LogGraphs.h"

#include "files/DataLogReader.h"
#include "files/LogRun.h"
#include "graph/ColorTable.h"
#include "graph/GraphGrid.h"
#include "graph/GraphPainter.h"
#include "graph/GraphReadout.h"
#include "graph/GraphScene.h"
#include "graph/LogTraces.h"
#include "parameters/ParamTable.h"
#include "tests/support/FileBytes.h"

#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A run with "Время", "Тдеф", a column the table does not know ("Поток") and
// "Тбак", in Windows-1251.
const QByteArray kLog =
    "Start: Tuesday, March 05, 2024 9:07:03\n"
    "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE4\xE5\xF4\t\xCF\xEE\xF2\xEE\xEA\t\xD2\xE1\xE0\xEA\n"
    "0\t70.5\t-2.5\t80.0\n"
    "1\t71.0\t4.0\t81.0\n"
    "2\t71.5\t1.0\t82.0\n";

TEST(LogGraphsTest, KnownColumnsTakeTheProgramsGraphsOthersTheFreeOnesWithTheirRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    WriteFileBytes(path, kLog);
    const ParamTable params;
    DataLogReader reader(params);
    ASSERT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
    const LogRun& run = reader.Contents().runs.front();

    // The program shows Тбак as graph 4 and Тдеф as graph 9, nothing else.
    GraphTable program;
    for (int j = 0; j < GraphTable::kGraphCount; ++j)
        program[j].Show = 0;
    program[4] = GrafStr{1, 1, QStringLiteral("Бак"), 0, 0, 0};
    program[9] = GrafStr{1, 2, QStringLiteral("Дефлегматор"), 0, 0, 0};

    const LogGraphs g = LogGraphs::Of(run, program, params);
    struct Expected {
        int graph;
        const char* column;
        QString name;
        double min;
        double max;
    };
    const Expected expected[] = {
        {4, "Тбак", "Бак", params[1].Min, params[1].Max},
        {9, "Тдеф", "Дефлегматор", params[2].Min, params[2].Max},
        {0, "Поток", "Поток", -2.5, 4.0},  // the first free graph, the range of its values
    };
    int shown = 0;
    for (int j = 0; j < GraphTable::kGraphCount; ++j)
        shown += g.graphs[j].Show;
    EXPECT_EQ(shown, 3);  // "Время" takes no graph the program does not give it
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.column);
        const GrafStr& graph = g.graphs[e.graph];
        EXPECT_EQ(graph.Show, 1);
        EXPECT_EQ(graph.Param, run.ColumnNamed(QString::fromUtf8(e.column)));
        EXPECT_EQ(graph.Name, e.name);
        EXPECT_DOUBLE_EQ(g.min[static_cast<std::size_t>(e.graph)], e.min);
        EXPECT_DOUBLE_EQ(g.max[static_cast<std::size_t>(e.graph)], e.max);
    }
    EXPECT_EQ(g.current, 0);
    EXPECT_EQ(g.TimeBar(), (ScrollState{0, 3, 3, 0}));
    EXPECT_EQ(g.TimeBar(1, 99), (ScrollState{0, 3, 2, 1}));
}

// Labels measured as 7 pixels a character, recorded instead of written.
class RecordedText : public GraphText {
public:
    int TextWidth(const QString& text) override { return 7 * static_cast<int>(text.size()); }
    int TextHeight() override { return 12; }
    void Write(const std::vector<Label>& labels, std::uint32_t, std::uint32_t) override {
        written.insert(written.end(), labels.begin(), labels.end());
    }
    std::vector<Label> written;
};

std::vector<GraphText::Label> TimeGridLabels(const QByteArray& bytes, int width = 600) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    WriteFileBytes(path, bytes);
    const ParamTable params;
    DataLogReader reader(params);
    EXPECT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
    const LogRun& run = reader.Contents().runs.front();
    LogTraces traces(run);
    const LogGraphs g = LogGraphs::Of(run, GraphTable(), params);
    constexpr int kHeight = 200;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * kHeight);
    const PixelBuffer buffer{pixels.data(), width, kHeight, width};
    RecordedText text;
    GraphPainter().PaintFull(buffer, g.Scene(ColorTable(), g.TimeBar(), width, kHeight, true),
                             traces, text);
    std::vector<GraphText::Label> times;
    for (const GraphText::Label& label : text.written) {
        if (label.y == kHeight - text.TextHeight())
            times.push_back(label);
    }
    return times;
}

// "Время" from `first` on by `step`, with a "Тбак" beside it.
QByteArray TimedLog(int first, int step, int samples) {
    QByteArray bytes =
        "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";
    for (int t = 0; t < samples; ++t)
        bytes += QByteArray::number(first + step * t) + "\t" + QByteArray::number(t % 90) + "\n";
    return bytes;
}

long long ClockSeconds(const QString& text) {
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return -1;
    return parts[0].toLongLong() * 3600 + parts[1].toLongLong() * 60 + parts[2].toLongLong();
}

// The time grid says the samples' own "Время", as the list and the log do,
// not the seconds since the first sample.
TEST(LogGraphsTest, TheTimeGridLabelsTheSamplesOwnTime) {
    const std::vector<GraphText::Label> times = TimeGridLabels(TimedLog(597, 2, 40));
    ASSERT_GE(times.size(), 2u);
    for (const GraphText::Label& label : times) {
        bool number = false;
        const long long seconds = label.text.toLongLong(&number);
        EXPECT_TRUE(number) << label.text.toStdString();
        EXPECT_GE(seconds, 597);
        EXPECT_LE(seconds, 675 + 2);
        EXPECT_EQ(seconds % 2, 1) << "on a sample's own odd seconds";
    }
}

// A run far longer than the live axis and than an hour: the labels are the
// samples' own times as h:mm:ss and stay apart.
TEST(LogGraphsTest, TheTimeGridOfALongRunLabelsItsOwnTimeAsAClockWithoutOverlap) {
    RecordedText text;
    const std::vector<GraphText::Label> times = TimeGridLabels(TimedLog(1000, 2, 300000));
    ASSERT_GE(times.size(), 2u);
    for (std::size_t i = 0; i < times.size(); ++i) {
        const long long seconds = ClockSeconds(times[i].text);
        EXPECT_GE(seconds, 1000) << times[i].text.toStdString();
        EXPECT_EQ(seconds % 2, 0) << times[i].text.toStdString();
        if (i > 0) {
            EXPECT_GT(seconds, ClockSeconds(times[i - 1].text));
            EXPECT_GT(times[i].x, times[i - 1].x + text.TextWidth(times[i - 1].text));
        }
    }
    EXPECT_EQ(times.front().text, "0:16:40");
    // Two seconds a sample: a sample number would stay below the count.
    EXPECT_GT(ClockSeconds(times.back().text), 300000);
}

TEST(LogGraphsTest, SecondsLabelsReadAsSecondsOrAsAClock) {
    struct Case {
        double seconds;
        bool clock;
        const char* text;
    };
    const Case cases[] = {
        {597.4, false, "597"},
        {3599.6, false, "3600"},
        {3725, true, "1:02:05"},
        {0, true, "0:00:00"},
        {-61, true, "-0:01:01"},
        {360000, true, "100:00:00"},
        {1e300, false, "1000000000000000"},
        {std::nan(""), true, "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graph_grid::SecondsLabel(c.seconds, c.clock), QString::fromUtf8(c.text))
            << c.seconds;
}

// The live view's labels are its sample numbers times the period: with a long
// time axis ("iMaxTime" 500000 and 2 s a sample) they stay apart as well.
TEST(LogGraphsTest, TheLiveTimeGridKeepsItsLabelsApartOnALongAxis) {
    class NoTraces : public GraphTraces {
    public:
        std::int64_t Count() override { return 400000; }
        ColumnStrip Draw(int, const PixelBuffer&, const TraceWindow&, std::uint32_t,
                         bool) override {
            return {};
        }
    } traces;
    constexpr int kWidth = 600;
    constexpr int kHeight = 200;
    for (const int period : {1, 2, 256}) {
        SCOPED_TRACE(period);
        GraphScene scene = GraphScene::OfTables(GraphTable(), ColorTable(), kWidth, kHeight);
        scene.minTime = 0;
        scene.maxTime = 500000;
        scene.timerPeriod = period;
        scene.time = ScrollState{0, 10000, 10000, 0};  // the whole axis in view
        std::vector<std::uint32_t> pixels(kWidth * kHeight);
        const PixelBuffer buffer{pixels.data(), kWidth, kHeight, kWidth};
        RecordedText text;
        GraphPainter().PaintFull(buffer, scene, traces, text);
        std::vector<GraphText::Label> times;
        for (const GraphText::Label& label : text.written) {
            if (label.y == kHeight - text.TextHeight())
                times.push_back(label);
        }
        ASSERT_GE(times.size(), 1u);
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_GT(times[i].x, times[i - 1].x + text.TextWidth(times[i - 1].text))
                << times[i - 1].text.toStdString() << " " << times[i].text.toStdString();
    }
}

}  // namespace

namespace {

// The hover read-out over a recorded run says the run's own time and values,
// known parameters in their format, the others as numbers.
TEST(LogGraphsTest, TheReadoutOfARecordedRunShowsItsOwnTimesAndValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    WriteFileBytes(path, kLog);
    const ParamTable params;
    DataLogReader reader(params);
    ASSERT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
    const LogRun& run = reader.Contents().runs.front();
    GraphTable program;
    for (int j = 0; j < GraphTable::kGraphCount; ++j)
        program[j].Show = 0;
    program[4] = GrafStr{1, 1, QStringLiteral("Бак"), 0, 0, 0};
    const LogGraphs g = LogGraphs::Of(run, program, params);
    LogTraces traces(run);

    const GraphReadout readout = GraphReadout::Of(traces, 2, g.graphs, ColorTable(), 4);
    EXPECT_EQ(readout.time, 2);
    std::vector<std::pair<QString, QString>> rows;
    for (const auto& row : readout.rows)
        rows.emplace_back(row.name, row.value);
    EXPECT_EQ(rows, (std::vector<std::pair<QString, QString>>{
                        {QStringLiteral("Тдеф"), QStringLiteral("71.50")},
                        {QStringLiteral("Поток"), QStringLiteral("1")},
                        {QStringLiteral("Бак"), QStringLiteral("82.00")}}));
}

}  // namespace

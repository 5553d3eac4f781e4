// A data log read in blocks whose ends fall anywhere: in a line, in a number,
// between the CR and the LF of a line end, at and in a header among the data
// lines. Read on several threads or block after block, it must give what one
// reading of the whole file gives, export the same CSV as the simple
// reference writer and draw the same picture.
#include "files/DataLogReader.h"
#include "files/DroppedSamples.h"
#include "files/LogCsvWriter.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogGraphs.h"
#include "logplot/LogLoader.h"
#include "logplot/LogPicture.h"
#include "parameters/ParamTable.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ReferenceLogCsv.h"
#include "tests/support/SameLogContents.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>

namespace {

// Время, Тбак, Дбак, Тдеф in Windows-1251.
#define TIME_NAME "\xC2\xF0\xE5\xEC\xFF"
#define TANK_NAME "\xD2\xE1\xE0\xEA"
#define PRESS_NAME "\xC4\xE1\xE0\xEA"
#define DEPH_NAME "\xD2\xE4\xE5\xF4"

// Two runs: CR LF line ends, a bad line, a header in the middle changing the
// columns, a stop line; then LF line ends, fractions of a second and a last
// line cut short.
const QByteArray kLog =
    "Start: Tuesday, March 05, 2024 9:07:03\r\n" TIME_NAME "\t" TANK_NAME "\t" PRESS_NAME
    "\r\n"
    "     0\t 75.00\t 12.50\r\n"
    "     1\t 75.06\t-12.75\r\n"
    "garbage here\r\n"
    "     3\t 75.19\t 13.00\r\n" TIME_NAME "\t" TANK_NAME "\t" DEPH_NAME
    "\r\n"
    "     4\t 75.25\t 68.75\r\n"
    "     5\t 75.31\t 68.80\r\n"
    "Stop: Tuesday, March 05, 2024 9:08:03\r\n"
    "\r\n"
    "Start: Tuesday, March 05, 2024 10:00:00\n" TIME_NAME "\t" TANK_NAME
    "\n"
    "   0.5\t 10.00\n"
    "  1.25\t 11.00\n"
    "     2\t 11.50\n"
    "     3\t 1";

DataLogReader::Plan Blocks(std::size_t size, bool parallel) {
    DataLogReader::Plan plan;
    plan.blockSize = size;
    plan.parallelFrom = parallel ? 0 : std::numeric_limits<std::int64_t>::max();
    plan.threads = 3;
    return plan;
}

class LogBlocksTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("run.txt"));
    }

    DataLogContents Read(const DataLogReader::Plan& plan) {
        DataLogReader reader(table_);
        reader.SetPlan(plan);
        EXPECT_TRUE(reader.Read(path_)) << reader.LastError().toStdString();
        return reader.TakeContents();
    }
    QByteArray Export(const DataLogReader::Plan& plan, std::size_t batchRows) {
        DataLogReader first(table_);
        first.SetPlan(plan);
        DroppedSamples dropped;
        first.SetSampleSink(&dropped);
        EXPECT_TRUE(first.Read(path_)) << first.LastError().toStdString();
        QBuffer csv;
        csv.open(QIODevice::WriteOnly);
        DataLogReader again(table_);
        again.SetPlan(plan);
        QString error;
        EXPECT_EQ(LogCsvWriter::Export(again, first.Contents(), csv, error, {2, batchRows}),
                  LogCsvWriter::Result::Written)
            << error.toStdString();
        return csv.data();
    }
    QImage Plot(const DataLogReader::Plan& plan) {
        LogLoader::Result log = LogLoader::Load(path_, table_, 1, {}, plan);
        EXPECT_TRUE(log.ok) << log.error.toStdString();
        if (!log.ok)
            return QImage();
        const LogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
        const LogGraphs graphs = LogGraphs::Of(run, GraphTable(), table_);
        return PaintGraphPicture(graphs.Scene(ColorTable(), graphs.TimeBar(), 320, 200, true),
                                 *log.traces);
    }

    QTemporaryDir dir_;
    QString path_;
    ParamTable table_;
};

TEST_F(LogBlocksTest, BlockEndsAnywhereChangeNothing) {
    WriteFileBytes(path_, kLog);
    const DataLogReader::Plan whole = Blocks(std::size_t{1} << 20, false);
    const DataLogContents expected = Read(whole);
    ASSERT_EQ(expected.runs.size(), 2u);
    ASSERT_EQ(expected.skippedLines, (std::vector<std::int64_t>{5, 17}));
    ASSERT_EQ(expected.runs[0].Segments().size(), 2u);
    const QByteArray csv = reference_csv::Csv(expected);
    ASSERT_TRUE(csv.contains("2024-03-05T10:00:00.750,")) << csv.toStdString();
    const QImage picture = Plot(whole);

    const auto at = [](const char* text, int into) {
        const qsizetype found = kLog.indexOf(text);
        EXPECT_GE(found, 0) << text;
        return static_cast<std::size_t>(found + into);
    };
    const struct {
        const char* name;
        std::size_t blockSize;  // the first block ends there, and so on
    } cases[] = {
        {"in a line", at("garbage here", 4)},
        {"in a number", at(" 75.06", 3)},
        {"in a negative number", at("-12.75", 1)},
        {"between CR and LF", at("12.50\r\n", 6)},
        {"at a header among the data lines", at("     3\t 75.19\t 13.00\r\n" TIME_NAME, 22)},
        {"in a header among the data lines", at(TIME_NAME "\t" TANK_NAME "\t" DEPH_NAME, 7)},
        {"in a start line", at("Start: Tuesday, March 05, 2024 10", 20)},
        {"in the line cut short", at("     3\t 1", 8)},
        {"every byte", 1},
        {"every other byte", 2},
        {"every seventh byte", 7},
    };
    for (const auto& c : cases) {
        for (const bool parallel : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (parallel ? ", on threads" : ", in turn"));
            const DataLogReader::Plan plan = Blocks(c.blockSize, parallel);
            EXPECT_EQ(same_log::Difference(Read(plan), expected), "");
            EXPECT_EQ(Export(plan, 1 + c.blockSize % 3), csv);
            EXPECT_TRUE(Plot(plan) == picture);
        }
    }
}

// A file that ends in the middle of a block, or that is no data log, is told
// the same on threads as in turn.
TEST_F(LogBlocksTest, RefusalsAreTheSameOnThreads) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"a data line first", "     0\t 10.00\n" + kLog},
        {"binary after the start line", "Start: Tuesday, March 05, 2024 9:07:03\n" +
                                            QByteArray(150, '\0') + "\n" + QByteArray(150, '\0')},
        {"empty", ""},
        {"a first line too long", QByteArray(70 * 1024, 'x') + "\n" + kLog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, c.bytes);
        DataLogReader inTurn(table_);
        inTurn.SetPlan(Blocks(std::size_t{1} << 20, false));
        EXPECT_FALSE(inTurn.Read(path_));
        for (const std::size_t size : {std::size_t{7}, std::size_t{4096}}) {
            DataLogReader parallel(table_);
            parallel.SetPlan(Blocks(size, true));
            EXPECT_FALSE(parallel.Read(path_));
            EXPECT_EQ(parallel.LastFailure(), inTurn.LastFailure());
            EXPECT_EQ(parallel.LastError(), inTurn.LastError());
        }
    }
}

// The export reads the log twice: lines added to it in between are left out,
// a log changed otherwise is refused with a message.
TEST_F(LogBlocksTest, ALogChangedBetweenTheTwoReadingsIsToldApart) {
    const QByteArray renamed = QByteArray(kLog).replace(PRESS_NAME, "X" TANK_NAME);
    ASSERT_NE(renamed, kLog);
    const struct {
        const char* name;
        QByteArray changed;
        bool written;
    } cases[] = {
        {"lines added at the end", kLog + "\n     4\t 12.00\n     5\t 13.00\n", true},
        {"a column renamed", renamed, false},
        {"cut short", kLog.left(kLog.indexOf("Stop: ")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path_, kLog);
        const DataLogContents expected = Read(Blocks(std::size_t{1} << 20, false));
        DataLogReader first(table_);
        first.SetPlan(Blocks(13, true));
        DroppedSamples dropped;
        first.SetSampleSink(&dropped);
        ASSERT_TRUE(first.Read(path_));
        WriteFileBytes(path_, c.changed);
        QBuffer csv;
        csv.open(QIODevice::WriteOnly);
        DataLogReader again(table_);
        again.SetPlan(Blocks(13, true));
        QString error;
        const LogCsvWriter::Result result =
            LogCsvWriter::Export(again, first.Contents(), csv, error, {2, 3});
        if (c.written) {
            EXPECT_EQ(result, LogCsvWriter::Result::Written) << error.toStdString();
            EXPECT_EQ(csv.data(), reference_csv::Csv(expected));
        } else {
            EXPECT_EQ(result, LogCsvWriter::Result::LogFailed);
            EXPECT_EQ(error, path_ + " changed while it was exported");
        }
    }
}

// The rows' local times as the framework gives them, also across the clock's
// changes in spring and autumn and on a zone whose offset is not whole hours.
TEST_F(LogBlocksTest, ExportedTimesAreTheLocalClocksAcrossItsChanges) {
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const struct {
        const char* zone;
        const char* start;
        const char* shows;  // a row that only this zone's clock gives
    } cases[] = {
        {"Europe/Berlin", "Sunday, March 31, 2024 1:58:30", "\n2024-03-31T03:00:"},
        {"Europe/Berlin", "Sunday, October 27, 2024 2:58:30", "\n2024-10-27T02:00:"},
        {"Asia/Kathmandu", "Tuesday, March 05, 2024 9:07:03", "\n2024-03-05T09:07:17,"},
        {"UTC", "Tuesday, March 05, 2024 23:59:58", "\n2024-03-06T00:00:12,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.start);
        qputenv("TZ", c.zone);
        tzset();
        QByteArray log = QByteArray("Start: ") + c.start + "\n" TIME_NAME "\t" TANK_NAME "\n";
        for (int i = 0; i < 300; ++i)
            log += QByteArray::number(i * 7 + (i % 4 == 1 ? 0.5 : 0.0)) + "\t 10.00\n";
        WriteFileBytes(path_, log);
        const DataLogContents contents = Read(Blocks(std::size_t{1} << 20, false));
        const QByteArray csv = Export(Blocks(61, true), 50);
        EXPECT_EQ(csv, reference_csv::Csv(contents));
        EXPECT_TRUE(csv.contains(c.shows)) << csv.left(400).toStdString();
    }
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
}

// Whole stretches of data lines are taken at once, their times where they go
// on by a steady step: every way the times can go takes what line after line
// takes, kept in the runs and exported.
TEST_F(LogBlocksTest, StretchesOfDataLinesAreTakenAsLineByLine) {
    using Time = std::function<QByteArray(int)>;
    const auto number = [](double value) { return QByteArray::number(value, 'f', 0); };
    const struct {
        const char* name;
        QByteArray header;
        Time time;  // the line's "Время" field and tab; empty for none
    } cases[] = {
        {"by the period", TIME_NAME "\t" TANK_NAME, [&](int i) { return number(i) + "\t"; }},
        {"by two periods", TIME_NAME "\t" TANK_NAME, [&](int i) { return number(2 * i) + "\t"; }},
        // From where a stretch of lines begins (4096 lines make one).
        {"by the period, then by two", TIME_NAME "\t" TANK_NAME,
         [&](int i) { return number(i < 4096 ? i : 2 * i - 4096) + "\t"; }},
        {"from far on", TIME_NAME "\t" TANK_NAME,
         [&](int i) { return number(2000000000.0 + i) + "\t"; }},
        {"with gaps", TIME_NAME "\t" TANK_NAME,
         [&](int i) { return number(i + (i / 1000) * 17) + "\t"; }},
        {"going back", TIME_NAME "\t" TANK_NAME, [&](int i) { return number(i % 3000) + "\t"; }},
        {"standing", TIME_NAME "\t" TANK_NAME, [&](int i) { return number(i / 10) + "\t"; }},
        {"in halves", TIME_NAME "\t" TANK_NAME,
         [&](int i) { return QByteArray::number(i * 0.5) + "\t"; }},
        {"with one no counter reaches", TIME_NAME "\t" TANK_NAME,
         [&](int i) { return number(i == 5000 ? 2147483647.0 : i) + "\t"; }},
        {"now and then at the counter's ends", TIME_NAME "\t" TANK_NAME,
         [&](int i) {
             const char* const edges[] = {"-0",
                                          "-0.00",
                                          "2147483646",
                                          "2147483647",
                                          "2147483646.99999",
                                          "2147483647.00001",
                                          "0.0000001",
                                          "-0.5",
                                          "00002147483648"};
             return (i % 1000 == 999 ? QByteArray(edges[(i / 1000) % 9]) : number(i)) + "\t";
         }},
        {"without", TANK_NAME, [](int) { return QByteArray(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray log =
            "Start: Tuesday, March 05, 2024 9:07:03\n" + c.header + "\t" DEPH_NAME "\n";
        for (int i = 0; i < 10000; ++i) {
            log += c.time(i) + QByteArray::number(60 + (i % 97) * 0.25, 'f', 2) + "\t" +
                   QByteArray::number(-3.25 + (i % 5)) + "\n";
        }
        WriteFileBytes(path_, log);
        const DataLogContents expected = Read(Blocks(std::size_t{1} << 20, false));
        ASSERT_EQ(expected.runs.size(), 1u);
        const QByteArray csv = reference_csv::Csv(expected);
        for (const std::size_t size : {std::size_t{1} << 20, std::size_t{20000}}) {
            const DataLogReader::Plan plan = Blocks(size, true);
            EXPECT_EQ(same_log::Difference(Read(plan), expected), "") << size;
            EXPECT_EQ(Export(plan, 777), csv) << size;
        }
    }
}

}  // namespace

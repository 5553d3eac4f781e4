/*
 * Reads a whole folder of logs into a season table and checks its rows, its failures and the CSV
 * and HTML made from it. SetUp fills the folder with two good logs of two runs each, their shared
 * comments file, a broken log and several entries that should be passed over. The tests then call
 * season_table::Read on that folder and pass the result to season_output.
 */
#include "report/SeasonTable.h"
#include "parameters/ParamTable.h"
#include "report/SeasonOutput.h"
#include "tests/support/RunFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two logs of the fixture a day apart, the comments file of both beside them,
// a file that is no log and a folder.
class SeasonTableTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(run_fixture::WriteLog(dir.filePath(QStringLiteral("прогон.txt"))));
        ASSERT_TRUE(run_fixture::WriteLog(dir.filePath(QStringLiteral("вчера.txt")), -1));
        ASSERT_TRUE(
            run_fixture::WriteBytes(dir.filePath(QStringLiteral("Comments.txt")),
                                    run_fixture::CommentLines(-1) + run_fixture::CommentLines()));
        // The length is given because the text begins with a zero byte; without it the array would
        // end there and the file would be empty.
        ASSERT_TRUE(run_fixture::WriteBytes(dir.filePath(QStringLiteral("сломан.txt")),
                                            QByteArray("\0\0\0\n\0\0\n", 7)));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old")));
        // An earlier table and report beside the logs are no logs.
        for (const char* name : {"season.csv", "report.PDF", "report.html"})
            ASSERT_TRUE(run_fixture::WriteBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    }

    QTemporaryDir dir;
    ParamTable table;
};

TEST_F(SeasonTableTest, EveryRunOfEveryLogIsARowByItsStartAndAFileThatIsNoLogIsListed) {
    const Season season = season_table::Read(dir.path(), table, 1);
    // Runs are numbered from 1 within their file. The second run of a log starts 7200 s after the
    // first, has no stop line and no cuts, and still gets a row of its own.
    const struct {
        const char* file;
        int run;
        QDateTime start;
        std::int64_t samples;
        std::size_t cuts;
        bool stop;
    } rows[] = {
        {"вчера.txt", 1, run_fixture::Start(-1), 3590, 3, true},
        {"вчера.txt", 2, run_fixture::Start(-1).addSecs(7200), 100, 0, false},
        {"прогон.txt", 1, run_fixture::Start(), 3590, 3, true},
        {"прогон.txt", 2, run_fixture::Start().addSecs(7200), 100, 0, false},
    };
    ASSERT_EQ(season.rows.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const SeasonRow& row = season.rows[i];
        EXPECT_EQ(row.file.toStdString(), rows[i].file);
        EXPECT_EQ(row.run, rows[i].run);
        EXPECT_EQ(row.start, rows[i].start);
        EXPECT_EQ(row.samples, rows[i].samples);
        EXPECT_EQ(row.cuts.size(), rows[i].cuts);
        EXPECT_EQ(row.stopLine, rows[i].stop);
    }
    // The first row is yesterday's run, so its cut times are checked against Start(-1): marks of
    // the other day, kept in the same comments file, must not end up here.
    const SeasonRow& first = season.rows[0];
    EXPECT_EQ(first.durationSeconds, 3599.0);
    EXPECT_NEAR(first.maxTank, 99.5, 1e-4);
    EXPECT_NEAR(first.maxColumn, 85.0, 1e-4);
    ASSERT_EQ(first.cuts.size(), 3u);
    EXPECT_EQ(first.cuts[0].time, run_fixture::Start(-1).addSecs(1800));
    EXPECT_EQ(first.cuts[0].fractionSeconds, 600.0);
    EXPECT_EQ(first.cuts[2].fractionSeconds, 299.0);

    // Exactly one failure also shows that the comments file, the folder and the earlier outputs
    // were passed over without a word, report.PDF with its capital extension among them.
    ASSERT_EQ(season.failures.size(), 1u);
    EXPECT_EQ(season.failures[0].file.toStdString(), "сломан.txt");
    EXPECT_FALSE(season.failures[0].reason.isEmpty());
    EXPECT_FALSE(season.failures[0].reason.contains(dir.path())) << "the file is named apart";
}

TEST_F(SeasonTableTest, TheCsvAndTheHtmlHoldTheRowsAndTheFailure) {
    const Season season = season_table::Read(dir.path(), table, 1);
    // Splitting at line ends works because no cell holds one: several cuts share a cell, joined by
    // "; ". The text ends with a line end, which leaves an empty seventh piece.
    const QStringList lines =
        QString::fromUtf8(season_output::Csv(season, table)).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1 + 4 + 1 + 1);  // header, runs, failure, the last line end
    EXPECT_EQ(lines[0].toStdString(),
              "Файл,Запись,Начало,Длительность,Отсчётов,Отметки,Фракции,Макс. Тбак,Макс. Ткол,"
              "Строка окончания,Не прочитан");
    EXPECT_EQ(lines[1].toStdString(),
              "вчера.txt,1,2026-01-13 09:00:00,0:59:59,3590,09:30:00 Головы; 09:40:00 Тело; "
              "09:55:00 Хвосты,0:10:00; 0:15:00; 0:04:59,99.50,85.00,да,");
    // 100 samples a second apart last 99 s, shown as 0:01:39. Cuts and fractions are empty cells,
    // so the later columns keep their places.
    EXPECT_EQ(lines[4].toStdString(),
              "прогон.txt,2,2026-01-14 11:00:00,0:01:39,100,,,39.90,29.95,нет,");
    // A failure fills the first column and leaves the next nine empty, so that what follows lands
    // in the eleventh, the column for files that were not read.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("сломан.txt,,,,,,,,,,")));
    EXPECT_TRUE(lines[6].isEmpty());

    const QString html = season_output::Html(season, table, dir.path());
    // One header row and four runs make five; the failure is a list item and adds no row.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 5);
    EXPECT_TRUE(html.contains(QStringLiteral("<li><b>сломан.txt</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("09:55:00 Хвосты")));
}

TEST_F(SeasonTableTest, AFolderWithoutLogsOrCommentsGivesAnEmptyTable) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const Season season = season_table::Read(empty.path(), table, 1);
    EXPECT_TRUE(season.rows.empty());
    EXPECT_TRUE(season.failures.empty());
    // Without the comments file the runs are there, with no marks.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("Comments.txt"))));
    // The same folder is read again, so the rows that had three cuts with the comments file now
    // have none, and the missing file is no failure.
    const Season unmarked = season_table::Read(dir.path(), table, 1);
    ASSERT_EQ(unmarked.rows.size(), 4u);
    EXPECT_TRUE(unmarked.rows[0].cuts.empty());
}

}  // namespace

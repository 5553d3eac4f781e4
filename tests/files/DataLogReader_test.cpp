/*
 * Checks that a data log is read back into runs of samples, both from files that DataLog writes
 * and from bytes made by hand. A start line opens a run, a header line names its columns, data
 * lines add samples, and a stop line, if there is one, gives the end time. Damaged lines are
 * skipped and reported by number, while a file that is no log at all is refused with a reason. The
 * clock is fixed because DataLog takes its start and stop times from it, and the hand-made files
 * carry that same start time as text.
 */
#include "files/DataLogReader.h"

#include "files/DataLog.h"
#include "model/DataSample.h"
#include "parameters/ParamTable.h"
#include "parameters/ParamValue.h"
#include "platform/Clock.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <vector>

namespace {

// Must stay the same moment as the text in kStartLine, since results from hand-made files are
// compared with this value.
const QDateTime kStart(QDate(2024, 3, 5), QTime(9, 7, 3));

// A varied sample: negative temperatures, fractions, outputs and inputs.
DataSample SampleAt(int time) {
    DataSample s;
    s.Time = time;
    s.TankTemp = static_cast<std::int16_t>(1234 + 7 * time);
    s.DephTemp = static_cast<std::int16_t>(1100 - 3 * time);
    // Below zero for times under 40, so the early samples cover negative values in the log text.
    s.ColTemp = static_cast<std::int16_t>(-40 + time);
    s.ResTemp = static_cast<std::int16_t>(640);
    s.TankPress = 12.5f - 0.25f * static_cast<float>(time);
    s.ResAdc = -3.75f;
    // The remainder keeps the duty within 0 to 100 however large the time is; at 219 it gives 17.
    s.TankPwm = static_cast<std::uint8_t>(time % 101);
    s.ValvePwm = 5;
    s.Inputs = static_cast<std::uint8_t>(time % 2 ? 0x90 : 0x20);
    return s;
}

// The value a log line holds for `param`, as its text reads.
float Written(const DataSample& sample, int param) {
    // The expected value goes through the log's own formatting and back, because the text may hold
    // fewer digits than the sample. Comparing with the raw sample would fail on that rounding and
    // not on the reader.
    return FormatParamValue(LogFormat(param), *GetParamValue(sample, param)).toFloat();
}

// Gives each test an empty directory, a default parameter table and a fixed clock. The table is
// used on both sides: DataLog picks the logged columns from it, and the reader matches header
// names against it.
class DataLogReaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        platform_clock::SetFixed(kStart);
    }
    // The fixed time is global, so it is lifted here to keep it from leaking into other tests.
    void TearDown() override { platform_clock::Reset(); }

    QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A file of the given bytes, for input the program does not write.
    QString FileWith(const QByteArray& bytes) {
        // The name is the same on every call, so a second call in one test overwrites the first
        // file.
        const QString path = PathOf("given.txt");
        WriteFileBytes(path, bytes);
        return path;
    }
    // The period counts in seconds and matters where a sample's time cannot be taken from the log
    // itself. A failed read is recorded but does not stop the caller, which then gets whatever the
    // reader holds.
    DataLogContents ReadOk(const QString& path, int period = 1) {
        DataLogReader reader(table_, period);
        EXPECT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
        return reader.TakeContents();
    }

    QTemporaryDir dir_;
    ParamTable table_;
};

// Header and the stop line of the test files, in Windows-1251: Время, Тбак.
const QByteArray kStartLine = "Start: Tuesday, March 05, 2024 9:07:03\n";
// Names are separated by a tab, as are the fields of the data lines that follow.
const QByteArray kTimeAndTank = "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";

TEST_F(DataLogReaderTest, ReadsBackWhatTheLogWrote) {
    for (int i = 0; i < ParamTable::kCount; ++i)
        table_[i].Log = 1;
    std::vector<DataSample> samples;
    // Times run 0, 101, 102 and so on up to 219, so a reader that counted lines instead of using
    // the logged time would be found out.
    for (int t = 0; t < 120; ++t)
        samples.push_back(SampleAt(t == 0 ? 0 : t + 100));  // a gap after the first
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_));
    for (const DataSample& s : samples)
        ASSERT_TRUE(log.WriteLogLine(s));
    // 400 seconds is well past the last sample at 219, so the stop time can come from nothing but
    // the stop line.
    platform_clock::SetFixed(kStart.addSecs(400));
    ASSERT_TRUE(log.WriteStopLine());
    log.Close();
    // Kept to show that reading changes neither the bytes nor the modification time.
    const QByteArray bytes = FileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();

    const DataLogContents contents = ReadOk(path);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(contents.skippedCount, 0);
    // The start line and the header, 120 samples, and two lines for the stop.
    EXPECT_EQ(contents.lines, 2 + 120 + 2);
    ASSERT_EQ(contents.runs.size(), 1u);
    const LogRun& run = contents.runs.front();
    EXPECT_EQ(run.StartTime(), kStart);
    EXPECT_EQ(run.StopTime(), kStart.addSecs(400));
    ASSERT_EQ(run.Columns().size(), 16u);
    for (int param = 0; param < ParamTable::kCount; ++param) {
        EXPECT_EQ(run.Columns()[param].name, table_[param].Name);
        // With every parameter logged, a column's index is the parameter's index.
        EXPECT_EQ(run.ColumnOfParam(param), param);
    }
    ASSERT_EQ(run.Samples(), 120);
    for (std::int64_t i = 0; i < run.Samples(); ++i) {
        const DataSample& s = samples[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(run.Value(0, i), s.Time);
        EXPECT_EQ(run.Time(i), s.Time);  // the first sample's Время is 0
        for (int param = 1; param < ParamTable::kCount; ++param)
            EXPECT_EQ(run.Value(param, i), Written(s, param)) << table_[param].Name.toStdString();
    }
    // The last sample was logged at 119 + 100 = 219 seconds.
    EXPECT_EQ(run.DateTime(119), kStart.addSecs(219));
}

TEST_F(DataLogReaderTest, TimesComeFromTheTimeColumnElseFromThePeriod) {
    // Время starts at 500: the first sample is at the start line's time.
    const QByteArray withTime = kStartLine + kTimeAndTank +
                                "   500\t 10.00\n"
                                "   503\t 11.00\n"
                                "   504\t 12.00\n";
    // The period of 5 is there to be ignored: with it the times would be 0, 5 and 10 and not 0, 3
    // and 4.
    const DataLogContents timed = ReadOk(FileWith(withTime), 5);
    ASSERT_EQ(timed.runs.size(), 1u);
    const LogRun& a = timed.runs.front();
    ASSERT_EQ(a.Samples(), 3);
    EXPECT_EQ(a.Time(0), 0.0);
    EXPECT_EQ(a.Time(1), 3.0);
    EXPECT_EQ(a.Time(2), 4.0);
    // The column keeps the logged 504; only Time is counted from the run's start.
    EXPECT_EQ(a.Value(0, 2), 504.0);
    EXPECT_EQ(a.StopTime(), QDateTime());  // no stop line

    // The history reset while logging: Время starts again at 0, the times go on.
    const QByteArray reset = kStartLine + kTimeAndTank +
                             "   100\t 10.00\n"
                             "   102\t 10.00\n"
                             "     0\t 10.00\n"
                             "     1\t 10.00\n";
    const DataLogContents resumed = ReadOk(FileWith(reset), 5);
    const LogRun& r = resumed.runs.front();
    ASSERT_EQ(r.Samples(), 4);
    // The first step is 102 - 100 = 2. Where the logged time falls back to 0, the step is unknown
    // and one period is taken, 2 + 5 = 7, and after that the logged step of 1 gives 8.
    const double times[] = {0, 2, 7, 8};
    const double logged[] = {100, 102, 0, 1};
    for (std::int64_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Time(i), times[i]) << i;
        EXPECT_EQ(r.Value(0, i), logged[i]) << i;
    }

    // Not as the program writes it, but read as it stands: a fraction of a second.
    const QByteArray fraction = kStartLine + kTimeAndTank +
                                "   500\t 10.00\n"
                                "   503\t 11.00\n"
                                " 503.5\t 12.00\n";
    const DataLogContents fractional = ReadOk(FileWith(fraction), 5);
    const LogRun& f = fractional.runs.front();
    ASSERT_EQ(f.Samples(), 3);
    EXPECT_EQ(f.Time(1), 3.0);
    EXPECT_EQ(f.Time(2), 3.5);
    // The fraction reaches the date as well: 3.5 seconds become 3500 milliseconds.
    EXPECT_EQ(f.DateTime(2), kStart.addMSecs(3500));

    // Without Время: the data line's number times the period, skipped lines counted.
    const QByteArray withoutTime =
        kStartLine + "\xD2\xE1\xE0\xEA\n" + " 10.00\n" + " 11.00\n" + "garbage\n" + " 13.00\n";
    const DataLogContents counted = ReadOk(FileWith(withoutTime), 5);
    const LogRun& b = counted.runs.front();
    ASSERT_EQ(b.Samples(), 3);
    EXPECT_EQ(b.Time(0), 0.0);
    EXPECT_EQ(b.Time(1), 5.0);
    // The garbage is the third data line and would have been at 10, so the line after it is at 3 *
    // 5 = 15. Closing the gap would shift all later samples.
    EXPECT_EQ(b.Time(2), 15.0);
    EXPECT_EQ(b.Value(0, 2), 13.0f);
    // A parameter that the run did not log has no column, which is told by -1.
    EXPECT_EQ(b.ColumnOfParam(0), -1);
}

TEST_F(DataLogReaderTest, BadLinesAreSkippedAndCountedWithTheirNumbers) {
    const QByteArray text = kStartLine + kTimeAndTank +  // lines 1, 2
                            "     0\t 10.00\n"           // 3
                            "     1\n"                   // 4: a field missing
                            "     2\t 10.00\t 1.00\n"    // 5: one too many
                            "     3\t abc\n"             // 6: not a number
                            "     4\t 1.0x\n"            // 7
                            "     5\tnan\n"              // 8
                            "\n"                         // 9
                            "     6\t\n"                 // 10: an empty field
                            "     7\t 1e5\n"             // 11: not as written
                            "     8\t-12.50\n"           // 12
                            "    \x01\t 10.00\n"         // 13
                            "     9\t 10.00\t\n"         // 14
                            "    10\t 10.00\r\n"         // 15: a CR LF line end is taken
                            "    11\t 10.00\t 20.00\n"   // 16
                            "    12\t 10.00\n"           // 17
                            "    13\t 1";                // 18: cut short
    const DataLogContents contents = ReadOk(FileWith(text));
    EXPECT_EQ(contents.lines, 18);
    EXPECT_EQ(contents.skippedCount, 12);
    EXPECT_EQ(contents.skippedLines, (std::vector<std::int64_t>{4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
    ASSERT_EQ(contents.runs.size(), 1u);
    const LogRun& run = contents.runs.front();
    ASSERT_EQ(run.Samples(), 4);
    EXPECT_EQ(run.Value(0, 1), 8.0);
    EXPECT_EQ(run.Value(1, 1), -12.5f);
    EXPECT_EQ(run.Value(0, 2), 10.0);
    EXPECT_EQ(run.Value(0, 3), 12.0);
}

// A power cut can leave NUL bytes in one line: that line is skipped as a
// damaged one and named, the rest of the run is read.
TEST_F(DataLogReaderTest, NulBytesInOneLineSkipThatLineOnly) {
    // The NUL bytes are added with an explicit length, because a NUL inside a string literal would
    // end the text there. Their number is small and they sit in one line; a file full of them is
    // refused as binary in a later test.
    const QByteArray text = kStartLine + kTimeAndTank +                     // lines 1, 2
                            "     0\t 10.00\n" +                            // 3
                            "     1\t 1" + QByteArray(3, '\0') + ".00\n" +  // 4
                            "     2\t 12.00\n";                             // 5
    const DataLogContents contents = ReadOk(FileWith(text));
    EXPECT_EQ(contents.skippedLines, (std::vector<std::int64_t>{4}));
    ASSERT_EQ(contents.runs.size(), 1u);
    EXPECT_EQ(contents.runs[0].Samples(), 2);
    EXPECT_EQ(contents.runs[0].Value(1, 1), 12.0);
}

// "Время" that no running-time counter reaches would put a sample at an
// impossible date: such lines are skipped and named like other damaged ones.
TEST_F(DataLogReaderTest, ATimeOutOfRangeSkipsItsLine) {
    // The values are the largest 32-bit number, one too large even for 64 bits, and the smallest
    // 32-bit number. Each has the form of a whole number, so a check of the form alone would let
    // them through.
    const QByteArray text = kStartLine + kTimeAndTank +        // lines 1, 2
                            "     0\t 10.00\n"                 // 3
                            "2147483647\t 10.00\n"             // 4
                            "100000000000000000000\t 10.00\n"  // 5
                            "-2147483648\t 10.00\n"            // 6
                            "     4\t 11.00\n";                // 7
    const DataLogContents contents = ReadOk(FileWith(text));
    EXPECT_EQ(contents.skippedLines, (std::vector<std::int64_t>{4, 5, 6}));
    ASSERT_EQ(contents.runs.size(), 1u);
    const LogRun& run = contents.runs[0];
    ASSERT_EQ(run.Samples(), 2);
    // The time comes from the logged 4, so the three skipped lines leave no trace in it.
    EXPECT_EQ(run.Time(1), 4.0);
    EXPECT_EQ(run.DateTime(1), kStart.addSecs(4));
}

// The writer's side is in DataLog_test; here the reader takes what it writes.
TEST_F(DataLogReaderTest, AHeaderInTheMiddleChangesTheColumns) {
    for (int i = 0; i < ParamTable::kCount; ++i)
        table_[i].Log = 0;
    table_[0].Log = 1;
    table_[1].Log = 1;
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(0)));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(1)));
    table_[1].Log = 0;
    table_[8].Log = 1;
    ASSERT_TRUE(log.WriteLogLine(SampleAt(2)));
    table_[0].Log = 0;
    table_[1].Log = 1;
    ASSERT_TRUE(log.WriteLogLine(SampleAt(3)));
    log.Close();

    const DataLogContents contents = ReadOk(path);
    EXPECT_EQ(contents.skippedCount, 0);
    ASSERT_EQ(contents.runs.size(), 1u);
    const LogRun& run = contents.runs.front();
    // A run has one list of columns for all its segments, in order of first appearance: parameters
    // 0 and 1 from the first header, then 8 from the second. The third header names two known
    // parameters and adds none.
    ASSERT_EQ(run.Columns().size(), 3u);
    EXPECT_EQ(run.Columns()[2].name, QString::fromUtf16(u"ШИМ_бак"));
    EXPECT_EQ(run.Columns()[2].param, 8);
    ASSERT_EQ(run.Samples(), 4);
    ASSERT_EQ(run.Segments().size(), 3u);
    EXPECT_EQ(run.Segments()[1].firstSample, 2);
    EXPECT_EQ(run.Segments()[1].headerLine, 5);
    // These are indexes into the run's columns and not parameter numbers, so parameter 8 appears
    // as 2.
    EXPECT_EQ(run.Segments()[1].columns, (std::vector<int>{0, 2}));
    // A sample taken while a column was not logged reads as NaN there, which keeps it apart from a
    // real 0.
    const double nan = std::nan("");
    const struct {
        int column;
        std::vector<double> values;
    } expected[] = {
        {0, {0, 1, 2, nan}},
        {1, {Written(SampleAt(0), 1), Written(SampleAt(1), 1), nan, Written(SampleAt(3), 1)}},
        {2, {nan, nan, 2, 3}},
    };
    for (const auto& e : expected) {
        for (std::int64_t i = 0; i < 4; ++i) {
            const double value = run.Value(e.column, i);
            const double want = e.values[static_cast<std::size_t>(i)];
            // NaN is unequal to itself, so it needs a test of its own beside the plain comparison.
            EXPECT_TRUE(std::isnan(want) ? std::isnan(value) : value == want)
                << "column " << e.column << " sample " << i << ": " << value;
        }
    }
    // The NaN entries do not count towards the limits: this column has three values, 0 to 2.
    EXPECT_EQ(run.Columns()[0].min, 0.0);
    EXPECT_EQ(run.Columns()[0].max, 2.0);
    EXPECT_EQ(run.Columns()[2].min, 2.0);
    EXPECT_EQ(run.Columns()[2].max, 3.0);
    // Without Время the times go on from the last one by the period.
    EXPECT_EQ(run.Time(3), 3.0);
}

TEST_F(DataLogReaderTest, AppendedRunsAreReadOneAfterAnother) {
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_));
    // Logged with a running time of 7, to show that a run's times start at 0 whatever its first
    // line holds.
    ASSERT_TRUE(log.WriteLogLine(SampleAt(7)));
    ASSERT_TRUE(log.WriteStopLine());
    platform_clock::SetFixed(kStart.addSecs(3600));
    ASSERT_TRUE(log.Open(path, table_, DataLog::Existing::Append));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(0)));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(1)));
    log.Close();  // no stop line, as when the program ended
    platform_clock::SetFixed(kStart.addSecs(7200));
    // Adds one column to the default eight, for the third run alone.
    table_[8].Log = 1;
    ASSERT_TRUE(log.Open(path, table_, DataLog::Existing::Append));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(0)));
    ASSERT_TRUE(log.WriteStopLine());
    log.Close();

    const DataLogContents contents = ReadOk(path);
    EXPECT_EQ(contents.skippedCount, 0);
    ASSERT_EQ(contents.runs.size(), 3u);
    const std::int64_t samples[] = {1, 2, 1};
    const QDateTime starts[] = {kStart, kStart.addSecs(3600), kStart.addSecs(7200)};
    // The first and third runs stop at the moment they start, since the clock stands still; the
    // second has no stop line and so no valid stop time.
    const QDateTime stops[] = {kStart, QDateTime(), kStart.addSecs(7200)};
    const std::size_t columns[] = {8, 8, 9};
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const LogRun& run = contents.runs[r];
        EXPECT_EQ(run.Samples(), samples[r]);
        EXPECT_EQ(run.StartTime(), starts[r]);
        EXPECT_EQ(run.StopTime(), stops[r]);
        EXPECT_EQ(run.Columns().size(), columns[r]);
        EXPECT_EQ(run.Time(0), 0.0);
    }
    EXPECT_EQ(contents.runs[0].Value(0, 0), 7.0);
    EXPECT_EQ(contents.runs[1].Time(1), 1.0);
}

// A header of more names than a run takes is told as such, not as a bad data
// line; the lines after it are read by the header before it, or not at all.
TEST_F(DataLogReaderTest, AHeaderOfTooManyNamesIsNotTaken) {
    QByteArrayList names;
    for (int i = 0; i < 70; ++i)
        names << "n" + QByteArray::number(i);
    // Time and 70 more names make the 71 that the report has to give.
    const QByteArray tooMany = "\xC2\xF0\xE5\xEC\xFF\t" + names.join('\t') + "\n";
    const struct {
        const char* name;
        QByteArray text;
        std::int64_t samples;
        std::vector<std::int64_t> skipped;
        std::int64_t headerLine;
    } cases[] = {
        {"first header", kStartLine + tooMany + "\n" + "     0\t 10.00\n", 0, {3, 4}, 2},
        {"mid-file header", kStartLine + kTimeAndTank + tooMany + "     0\t 10.00\n", 1, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataLogContents contents = ReadOk(FileWith(c.text));
        // The start line alone makes a run, even when no header after it is accepted.
        ASSERT_EQ(contents.runs.size(), 1u);
        EXPECT_EQ(contents.runs[0].Samples(), c.samples);
        EXPECT_LE(contents.runs[0].Columns().size(), LogRun::kMaxColumns);
        EXPECT_EQ(contents.skippedLines, c.skipped);
        EXPECT_EQ(contents.refusedHeaderCount, 1);
        ASSERT_EQ(contents.refusedHeaders.size(), 1u);
        EXPECT_EQ(contents.refusedHeaders[0].line, c.headerLine);
        EXPECT_EQ(contents.refusedHeaders[0].names, 71);
    }
}

TEST_F(DataLogReaderTest, UnknownNamesAreKeptUnderTheirOwnNames) {
    // The log is written with the changed names while the reader keeps the original table, as when
    // a file comes from a program with other settings.
    ParamTable renamed = table_;
    renamed[1].Name = QStringLiteral("Куб");
    // The comma and the space show that names are split at tabs and nowhere else.
    renamed[2].Name = QStringLiteral("Tdef, new");
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, renamed));
    ASSERT_TRUE(log.WriteLogLine(SampleAt(0)));
    log.Close();

    const DataLogContents contents = ReadOk(path);
    const LogRun& run = contents.runs.at(0);
    ASSERT_EQ(run.Columns().size(), 8u);
    EXPECT_EQ(run.Columns()[1].name, QStringLiteral("Куб"));
    // No table entry has this name, so the column belongs to no parameter, yet its values and
    // limits are read as usual.
    EXPECT_EQ(run.Columns()[1].param, -1);
    EXPECT_EQ(run.Columns()[2].name, QStringLiteral("Tdef, new"));
    EXPECT_EQ(run.Columns()[2].param, -1);
    EXPECT_EQ(run.Columns()[3].param, 3);
    EXPECT_EQ(run.Value(1, 0), Written(SampleAt(0), 1));
    EXPECT_EQ(run.Columns()[1].min, Written(SampleAt(0), 1));
    EXPECT_EQ(run.Columns()[1].max, Written(SampleAt(0), 1));
}

TEST_F(DataLogReaderTest, WhatIsNoDataLogIsRefused) {
    // NUL bytes all over the file, in many lines: no damaged line of a log.
    QByteArray binary;
    for (int i = 0; i < 64; ++i)
        binary += QByteArray(7, '\0') + '\n';
    // With a proper start line in front, the file can be refused for nothing but its NUL bytes.
    binary.prepend("Start: Tuesday, March 05, 2024 9:07:03\n");
    // The valid start line comes second here, so it shows that the reader does not search beyond
    // the first line.
    const QByteArray longLine = QByteArray(100 * 1024, 'x') + "\n" + kStartLine;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "не начинается строкой начала записи"},
        {"a data line first", "     0\t 10.00\n" + kStartLine,
         "не начинается строкой начала записи"},
        {"a start line with no date", "Start: soon\n\n", "не начинается строкой начала записи"},
        {"a start line with a bad date", "Start: Tuesday, March 32, 2024 9:07:03\n\n",
         "не начинается строкой начала записи"},
        {"a long first line", longLine, "не начинается строкой начала записи"},
        {"binary", binary, "в нём двоичные данные"},
        {"a settings file", QByteArray(122, '\x01'), "не начинается строкой начала записи"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FileWith(c.bytes);
        DataLogReader reader(table_);
        EXPECT_FALSE(reader.Read(path));
        // Binary content has a failure code of its own; every other case in the table is told
        // apart by the error text alone.
        EXPECT_EQ(reader.LastFailure(), std::string(c.name) == "binary"
                                            ? DataLogReader::Failure::Binary
                                            : DataLogReader::Failure::NotALog);
        EXPECT_TRUE(reader.LastError().startsWith(path + QStringLiteral(": не журнал данных: ")))
            << reader.LastError().toStdString();
        EXPECT_TRUE(reader.LastError().contains(QString::fromUtf8(c.error)))
            << reader.LastError().toStdString();
        // A refusal leaves no half-read run behind, even where the start line was good.
        EXPECT_TRUE(reader.Contents().runs.empty());
        EXPECT_EQ(FileBytes(path), c.bytes);
    }

    const QString fifo = PathOf("fifo");
    // A FIFO with no writer can block whoever opens it for reading, so the read has to fail here
    // and not hang.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {PathOf("missing.txt"), dir_.path(), fifo}) {
        SCOPED_TRACE(path.toStdString());
        DataLogReader reader(table_);
        EXPECT_FALSE(reader.Read(path));
        EXPECT_EQ(reader.LastFailure(), DataLogReader::Failure::CannotOpen);
        EXPECT_TRUE(reader.LastError().startsWith(path + QStringLiteral(": не удаётся открыть: ")))
            << reader.LastError().toStdString();
    }
}

TEST_F(DataLogReaderTest, ProgressIsReportedAndReadingCanBeCancelled) {
    QByteArray text = kStartLine + kTimeAndTank;
    // Each line is 14 bytes, so the data come to 2.8 million bytes, enough for progress to be
    // reported more than once.
    for (int t = 0; t < 200000; ++t)
        text += QByteArray::number(t).rightJustified(6) + "\t 10.00\n";
    const QString path = FileWith(text);

    std::vector<std::int64_t> reported;
    DataLogReader reader(table_);
    // Returning true lets the reading go on. The total must be the file's full size in every call,
    // so that the share done can be shown from the start.
    reader.SetProgress([&](std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, text.size());
        reported.push_back(done);
        return true;
    });
    ASSERT_TRUE(reader.Read(path));
    EXPECT_EQ(reader.Contents().runs.at(0).Samples(), 200000);
    ASSERT_GE(reported.size(), 2u);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    // The last report is the whole size, so a progress display ends at its full mark.
    EXPECT_EQ(reported.back(), text.size());

    int calls = 0;
    // The first call makes the counter 1, and 1 < 1 is false, so the reading is cancelled at once.
    // The count of 1 afterwards shows that the callback is not called again after it has refused.
    reader.SetProgress([&](std::int64_t, std::int64_t) { return ++calls < 1; });
    EXPECT_FALSE(reader.Read(path));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reader.LastFailure(), DataLogReader::Failure::Cancelled);
    // The same reader held 200000 samples from the read before; a cancelled read must not leave
    // those in place as if they were its own result.
    EXPECT_TRUE(reader.Contents().runs.empty());
}

}  // namespace

/*
 * Checks the text log down to its bytes. Tests open a DataLog on a path in a temporary folder,
 * write samples and compare the file or the error text with the expected one. The Log flags of the
 * table given to Open pick the columns, and the log goes back to them while it is open.
 * FormatLogHeader and FormatLogLine are also checked alone, without a file.
 */
#include "files/DataLog.h"

#include "model/DataSample.h"
#include "parameters/ParamTable.h"
#include "platform/Clock.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The test-data generator's sample at t = 0.
DataSample TestDataAtZero() {
    DataSample s;
    s.Time = 0;
    // Temperature counts are sixteenths: 160 is logged as 10.00 and 480 as 30.00. The difference
    // column gives (480 - 320) / 16 = 10.00.
    s.TankTemp = 160;
    s.DephTemp = 320;
    s.ColTemp = 480;
    s.ResTemp = 640;
    s.TankPress = 1.0f;
    s.ResAdc = 0.0f;
    s.TankPwm = s.ValvePwm = s.ResPwm3 = s.ResPwm4 = 50;
    s.Inputs = 0x30;
    return s;
}

class DataLogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The start and stop lines carry the current time, so it is fixed to get exact bytes. The
        // setting outlives the test object, hence the reset in TearDown.
        platform_clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    }
    void TearDown() override { platform_clock::Reset(); }

    QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
    // A log looks at this table again on later writes, so the table must outlive it. It does,
    // since the logs are locals of the tests.
    ParamTable table_;
};

TEST_F(DataLogTest, FileBytesForTheDefaultTable) {
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_)) << log.LastError().toStdString();
    DataSample second = TestDataAtZero();
    second.Time = 1;
    // 120 / 16 is logged as 7.50, and (120 - 320) / 16 as -12.50, which fills the six characters
    // of its column.
    second.ColTemp = 120;  // 200 counts below DephTemp
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    ASSERT_TRUE(log.WriteLogLine(second));
    // The stop line must take the time of its own writing, while StartTime still gives the time of
    // Open, even after Close.
    platform_clock::SetFixed(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
    ASSERT_TRUE(log.WriteStopLine());
    log.Close();

    const QByteArray expected =
        "Start: Tuesday, March 05, 2024 9:07:03\n"
        // Время Тбак Тдеф Ткол Трез Тк-Тд Дбак АЦП_рез, in Windows-1251
        "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\t\xD2\xE4\xE5\xF4\t\xD2\xEA\xEE\xEB\t"
        "\xD2\xF0\xE5\xE7\t\xD2\xEA-\xD2\xE4\t\xC4\xE1\xE0\xEA\t\xC0\xD6\xCF_\xF0\xE5\xE7\n"
        "     0\t 10.00\t 20.00\t 30.00\t 40.00\t 10.00\t  1.00\t  0.00\n"
        "     1\t 10.00\t 20.00\t  7.50\t 40.00\t-12.50\t  1.00\t  0.00\n"
        "Stop: Tuesday, December 31, 2024 23:59:58\n"
        "\n";
    EXPECT_EQ(FileBytes(path), expected);
    EXPECT_EQ(log.StartTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
}

TEST_F(DataLogTest, HeaderAndLineFollowTheLogFlags) {
    DataSample wide = TestDataAtZero();
    wide.Time = 1234567;
    wide.TankPwm = 100;
    wide.ValvePwm = 5;
    // Flag 15 shows bit 7 of Inputs: 0x80 gives 1, and the 0x30 of the other sample gives 0.
    wide.Inputs = 0x80;
    const struct {
        const char* name;
        std::initializer_list<int> logged;
        DataSample sample;
        const char16_t* header;
        const char* line;
    } cases[] = {
        {"none", {}, TestDataAtZero(), u"", ""},
        {"input 3 set", {15}, wide, u"Лвх3", "1"},
        {"input 3 clear", {15}, TestDataAtZero(), u"Лвх3", "0"},
        {"time is never cut", {0}, wide, u"Время", "1234567"},
        {"outputs", {8, 9}, wide, u"ШИМ_бак\tШИМ_Клап", "100\t  5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParamTable table;
        for (int i = 0; i < ParamTable::kCount; ++i)
            table[i].Log = 0;
        for (int i : c.logged)
            table[i].Log = 1;
        EXPECT_EQ(FormatLogHeader(table), QString::fromUtf16(c.header));
        EXPECT_EQ(FormatLogLine(c.sample, table), QString::fromLatin1(c.line));
    }
}

// The file keeps naming its columns: a change of the logged set brings a new
// header before the first line written with it, and only then.
TEST_F(DataLogTest, FlagsChangedWhileOpenBringANewHeader) {
    const QString path = PathOf("run.txt");
    DataLog log;
    for (int i = 0; i < ParamTable::kCount; ++i)
        table_[i].Log = 0;
    table_[0].Log = 1;
    ASSERT_TRUE(log.Open(path, table_));
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    table_[8].Log = 1;
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    table_[8].Log = 0;
    table_[0].Log = 0;
    table_[15].Log = 1;
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    // Set and cleared again between two lines: nothing changed for the file.
    table_[1].Log = 1;
    table_[1].Log = 0;
    ASSERT_TRUE(log.WriteLogLine(TestDataAtZero()));
    // The log is still open here, so a line has to be in the file by the time WriteLogLine
    // returns.
    EXPECT_EQ(FileBytes(path),
              "Start: Tuesday, March 05, 2024 9:07:03\n"
              "\xC2\xF0\xE5\xEC\xFF\n"
              "     0\n"
              "\xC2\xF0\xE5\xEC\xFF\t\xD8\xC8\xCC_\xE1\xE0\xEA\n"
              "     0\t 50\n"
              "     0\t 50\n"
              "\xCB\xE2\xF5\x33\n"
              "0\n"
              "0\n");
}

TEST_F(DataLogTest, ReopeningTruncates) {
    const QString path = PathOf("run.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Longer than the start line and header together, so an open that did not truncate would
        // leave some x behind.
        old.write(QByteArray(4096, 'x'));
    }
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_));
    EXPECT_TRUE(FileBytes(path).startsWith("Start: "));
    EXPECT_FALSE(FileBytes(path).contains('x'));
}

TEST_F(DataLogTest, OnlyRegularFilesAreOpened) {
    const QString fifo = PathOf("fifo");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString folder = PathOf("folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString paths[] = {fifo, folder, "/dev/null", PathOf("missing/run.txt"), ""};

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        DataLog log;
        std::atomic<bool> done{false};
        // Starts as true so that only a refusal by Open can make it false. It is read after join,
        // which orders the two threads.
        bool opened = true;
        // Opening a FIFO for writing waits for a reader, so Open runs in its own thread and the
        // test can time out.
        std::thread opener([&] {
            opened = log.Open(path, table_);
            done = true;
        });
        if (!WaitFor([&] { return done.load(); }, std::chrono::seconds(5))) {
            // Open blocked on the FIFO: give it a reader so that the test ends.
            const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
            // The thread uses locals of this loop by reference, so it has to be joined before FAIL
            // returns from the test.
            opener.join();
            if (reader >= 0)
                ::close(reader);
            FAIL() << "Open blocked";
        }
        opener.join();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(log.IsOpen());
        EXPECT_EQ(log.LastError(), "Error open " + path);
    }
}

TEST_F(DataLogTest, FailedWriteIsReportedAndLeavesWholeLines) {
    const QString path = PathOf("run.txt");
    DataLog log;
    ASSERT_TRUE(log.Open(path, table_));
    const QByteArray afterOpen = FileBytes(path);
    {
        // Room for part of a line only.
        FileSizeLimit limit(static_cast<rlim_t>(afterOpen.size() + 10));
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(log.WriteLogLine(TestDataAtZero()));
        EXPECT_TRUE(log.LastError().startsWith("Error write " + path + ": "))
            << log.LastError().toStdString();
        EXPECT_EQ(FileBytes(path), afterOpen);
    }
    ASSERT_TRUE(log.IsOpen());
    EXPECT_TRUE(log.WriteLogLine(TestDataAtZero()));
    EXPECT_EQ(FileBytes(path),
              afterOpen + "     0\t 10.00\t 20.00\t 30.00\t 40.00\t 10.00\t  1.00\t  0.00\n");
}

TEST_F(DataLogTest, FailedStartLineLeavesTheLogClosed) {
    const QString path = PathOf("run.txt");
    DataLog log;
    {
        // Not one byte can be written, so the failure comes from the start line and reads "Error
        // write", not "Error open".
        FileSizeLimit limit(0);
        ASSERT_TRUE(limit.Active());
        EXPECT_FALSE(log.Open(path, table_));
    }
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(log.LastError().startsWith("Error write " + path)) << log.LastError().toStdString();
    EXPECT_FALSE(log.WriteLogLine(TestDataAtZero()));
}

}  // namespace

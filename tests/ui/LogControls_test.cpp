/*
 * Drives the log controls through their toggle and the form's output box, then reads back the
 * file, the document's log state and the recorded dialogs. The fixture fixes the clock and feeds
 * test-data samples through a monitoring cycle, so the start line and the first sample line are
 * known in advance. A test queues the file dialog's answer, toggles the log open, ticks the output
 * box, takes samples and compares the file's lines. Toggling again closes the log.
 */
#include "ui/form/LogControls.h"

#include "engine/MonitorCycle.h"
#include "files/DocumentLog.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "parameters/ParamTable.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/form/ControlForm.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kHeader = QStringLiteral("Время\tТбак\tТдеф\tТкол\tТрез\tТк-Тд\tДбак\tАЦП_рез");
// The test-data sample at time 0.
const QString kFirstLine =
    QStringLiteral("     0\t 10.00\t 20.00\t 30.00\t 40.00\t 10.00\t  1.00\t  0.00");
const QDateTime kOpenTime(QDate(2009, 12, 21), QTime(14, 5, 7));
const QDateTime kCloseTime(QDate(2009, 12, 22), QTime(9, 3, 4));

class LogControlsTest : public testing::Test {
protected:
    // The clock is fixed before a log can open, because the start line carries the opening time.
    // The cycle gets a null pointer as its second argument, so test data is switched on before the
    // first poll.
    LogControlsTest() {
        platform_clock::SetFixed(kOpenTime);
        doc.Monitoring().bMonitoring = 1;
        cycle.bTestData = true;
        QObject::connect(&form, &ControlForm::statusTextChanged,
                         [this](const QString& text) { statusTexts << text; });
    }
    // The fixed time belongs to the whole process, not to this fixture, so it is undone for the
    // tests that run after.
    ~LogControlsTest() override { platform_clock::Reset(); }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // One monitoring period: a test-data sample, and its line when logging.
    void Sample() {
        // The time advances after the poll, so the first sample is taken at time 0 and matches
        // kFirstLine.
        cycle.PollUnit();
        ++doc.Monitoring().iCurTime;
    }
    // The file's lines (Windows-1251); the last one is what follows the last line end.
    static QStringList Lines(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {"<missing>"};
        // A text that ends with a line end gives an empty last element: two ended lines come back
        // as three elements, the last of them "". Expected lists that end in "" do so for this
        // reason.
        return cp1251::Decode(file.readAll()).split('\n');
    }
    static std::string Joined(const QStringList& lines) { return lines.join("|").toStdString(); }
    // The answer is queued first because the toggle asks for the file name and finishes opening
    // before it returns. Call it with the log closed: on an open log the toggle would close it and
    // the answer would stay queued.
    bool OpenLog(const QString& path) {
        dialogs.answers << path;
        controls.ToggleLogFile();
        return doc.Log().bLogOpen == 1;
    }
    // Needs an open log, since Qt ignores a click on a disabled box. A click flips the mark, so a
    // second call on a ticked box would clear it and fail the check.
    void TickOutputBox() {
        form.LogOutputBox()->click();
        ASSERT_TRUE(form.LogOutputBox()->isChecked());
    }
    // A log at `path` with one sample; then the disk is full (a file size
    // limit) for `more` samples, until the failure is told. The size the
    // file had before.
    qint64 LogUntilTheDiskIsFull(const QString& path, int more) {
        EXPECT_TRUE(OpenLog(path));
        TickOutputBox();
        Sample();
        const qint64 size = QFileInfo(path).size();
        {
            // The limit equals the present size, so the next line has no room for even one byte.
            // The block ends the limit before the wait, which lets the rest of the test write
            // files again.
            FileSizeLimit limit(static_cast<rlim_t>(size));
            EXPECT_TRUE(limit.Active());
            for (int i = 0; i < more; ++i)
                Sample();
        }
        EXPECT_TRUE(WaitFor([&] { return !dialogs.messages.isEmpty(); }));
        return size;
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    SettingsStore store;
    // Declaration order is construction order: the document needs the store, the form needs the
    // document, and the cycle and the controls need both document and form.
    Document doc{store};
    ParamTable table;
    ControlForm form{doc};
    MonitorCycle cycle{doc, nullptr, form};
    LogControls controls{doc, table, form, store};
    QStringList statusTexts;
};

TEST_F(LogControlsTest, ClosedAtStart) {
    EXPECT_TRUE(form.LogFileButton()->isEnabled());
    EXPECT_EQ(QStringLiteral("Открыть лог файл"), form.LogFileButton()->text());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
    EXPECT_FALSE(form.LogOutputBox()->isChecked());
}

TEST_F(LogControlsTest, OpenWritesStartAndHeaderLinesAndEnablesOutput) {
    const QString path = Path("run.txt");
    ASSERT_TRUE(OpenLog(path));

    ASSERT_EQ(1, dialogs.saveDialogs.size());
    const FileDialogSpec& spec = dialogs.saveDialogs[0];
    EXPECT_EQ("Файл данных", spec.title.toStdString());
    EXPECT_EQ((QStringList{"Текстовые файлы (*.txt)", "Все файлы (*.*)"}), spec.filters);
    EXPECT_EQ("txt", spec.defaultSuffix.toStdString());
    EXPECT_EQ("DataLog", spec.initialName.toStdString());

    EXPECT_EQ(path, doc.Log().LogFileName);
    EXPECT_EQ(kOpenTime, doc.Log().LogStartTime);
    EXPECT_NE(nullptr, doc.Log().LogFile);
    EXPECT_EQ(QStringLiteral("Закрыть лог файл"), form.LogFileButton()->text());
    EXPECT_TRUE(form.LogOutputBox()->isEnabled());
    EXPECT_EQ(Joined({"Start: Monday, December 21, 2009 14:05:07", kHeader, ""}),
              Joined(Lines(path)));
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

TEST_F(LogControlsTest, TheDialogOpensInTheFolderOfTheLastLogAlsoInTheNextRun) {
    ASSERT_TRUE(OpenLog(Path("run.txt")));
    controls.ToggleLogFile();
    ASSERT_EQ(1, dialogs.saveDialogs.size());
    EXPECT_EQ(QDir::homePath(), dialogs.saveDialogs[0].startFolder);

    // A second set of objects plays the next run. Of the first set it takes over the parameter
    // table alone, so the folder has to reach it through the stored settings.
    SettingsStore nextStore;
    Document nextDoc{nextStore};
    ControlForm nextForm{nextDoc};
    LogControls next{nextDoc, table, nextForm, nextStore};
    next.ToggleLogFile();  // cancelled
    ASSERT_EQ(2, dialogs.saveDialogs.size());
    EXPECT_EQ("DataLog", dialogs.saveDialogs[1].initialName.toStdString());
    EXPECT_EQ(dir.path(), dialogs.saveDialogs[1].startFolder);
}

TEST_F(LogControlsTest, OneLinePerSampleWhileOutputIsOnThenTheStopLine) {
    const QString path = Path("run.txt");
    ASSERT_TRUE(OpenLog(path));
    Sample();  // output still off: no line
    TickOutputBox();
    EXPECT_EQ(1, doc.Log().bLogOutput);
    // The sample taken without output moved the time to 1. It goes back to 0 so that the first
    // written line equals kFirstLine.
    doc.Monitoring().iCurTime = 0;
    for (int i = 0; i < 3; ++i)
        Sample();

    platform_clock::SetFixed(kCloseTime);
    controls.ToggleLogFile();

    const QStringList lines = Lines(path);
    // Start, header, three samples, stop and a blank line make seven ended lines; the eighth
    // element is the empty rest after the last line end.
    ASSERT_EQ(8, lines.size()) << Joined(lines);
    EXPECT_EQ(kFirstLine.toStdString(), lines[2].toStdString());
    for (int i = 3; i <= 4; ++i)
        EXPECT_EQ(8, lines[i].split('\t').size()) << i;
    EXPECT_EQ("Stop: Tuesday, December 22, 2009 9:03:04", lines[5].toStdString());
    EXPECT_EQ("", lines[6].toStdString());
    EXPECT_EQ("", lines[7].toStdString());

    EXPECT_EQ(kCloseTime, doc.Log().LogStopTime);
    EXPECT_EQ(0, doc.Log().bLogOpen);
    EXPECT_EQ(nullptr, doc.Log().LogFile);
    EXPECT_EQ(QStringLiteral("Открыть лог файл"), form.LogFileButton()->text());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
    // The check mark and the flag stay for the next log.
    EXPECT_TRUE(form.LogOutputBox()->isChecked());
    EXPECT_EQ(1, doc.Log().bLogOutput);

    // The output flag is still 1 here, so it is the closed log that keeps this sample out of the
    // file.
    Sample();
    EXPECT_EQ(8, Lines(path).size());
}

TEST_F(LogControlsTest, CancelLeavesTheLogClosedAndTheNameAsItWas) {
    controls.ToggleLogFile();  // no answer: cancelled
    EXPECT_EQ(0, doc.Log().bLogOpen);
    EXPECT_EQ(nullptr, doc.Log().LogFile);
    EXPECT_EQ("DataLog", doc.Log().LogFileName.toStdString());
    EXPECT_EQ(QStringLiteral("Открыть лог файл"), form.LogFileButton()->text());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

// The box is not ticked again for the second log: its mark outlives the closing, and another click
// would clear it. Five samples went into the first log, so the single sample line expected at the
// end shows that the old content is gone.
TEST_F(LogControlsTest, ReopeningOffersThePreviousPathTruncatesAndResumesAtOnce) {
    const QString path = Path("run.txt");
    ASSERT_TRUE(OpenLog(path));
    TickOutputBox();
    for (int i = 0; i < 5; ++i)
        Sample();
    controls.ToggleLogFile();

    doc.Monitoring().iCurTime = 0;
    ASSERT_TRUE(OpenLog(path));
    EXPECT_EQ(path, dialogs.saveDialogs.back().initialName);
    Sample();
    EXPECT_EQ(Joined({"Start: Monday, December 21, 2009 14:05:07", kHeader, kFirstLine, ""}),
              Joined(Lines(path)));
}

TEST_F(LogControlsTest, FileThatCannotBeCreatedIsReportedAndTheLogStaysClosed) {
    const QString path = Path("no/such/folder/run.txt");
    EXPECT_FALSE(OpenLog(path));
    EXPECT_EQ(QStringList{"Error open " + path}, dialogs.messages);
    EXPECT_EQ(nullptr, doc.Log().LogFile);
    EXPECT_EQ(QStringLiteral("Открыть лог файл"), form.LogFileButton()->text());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
    // Unlike a cancelled dialog, a failed opening keeps the chosen path as the name.
    EXPECT_EQ(path, doc.Log().LogFileName);
}

// The disk fills up under a running log: the file size limit refuses the next
// line. The operator hears of it once, and the log is closed.
TEST_F(LogControlsTest, FailedLineClosesTheLogAndTellsTheOperatorOnce) {
    const QString path = Path("run.txt");
    const qint64 size = LogUntilTheDiskIsFull(path, 3);
    ASSERT_EQ(1, dialogs.messages.size());
    const QString message = dialogs.messages[0];
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(statusTexts.contains(message));
    EXPECT_EQ(0, doc.Log().bLogOpen);
    EXPECT_EQ(nullptr, doc.Log().LogFile);
    EXPECT_EQ(QStringLiteral("Открыть лог файл"), form.LogFileButton()->text());
    EXPECT_FALSE(form.LogOutputBox()->isEnabled());
    // The file keeps its whole lines only.
    EXPECT_EQ(size, QFileInfo(path).size());

    // Closed, so nothing more is tried or told.
    Sample();
    // A second message could still be queued, so events are handled before the count is checked
    // again.
    QCoreApplication::processEvents();
    EXPECT_EQ(1, dialogs.messages.size());
}

// After the disk filled and the log closed itself, opening the same file
// offers to add to it: a new run with its own start line after the whole
// lines kept; replacing and cancelling stay offered.
TEST_F(LogControlsTest, AFileThatIsThereIsAddedToReplacedOrLeftAsChosen) {
    const QString path = Path("run.txt");
    LogUntilTheDiskIsFull(path, 1);
    ASSERT_EQ(0, doc.Log().bLogOpen);
    const QStringList kept = Lines(path);

    struct Case {
        int button;  // 0 "Заменить", 1 "Дописать", 2 "Отмена"
        bool opened;
        QStringList lines;
    };
    const QString start = QStringLiteral("Start: Monday, December 21, 2009 14:05:07");
    // The kept list ends in the empty element after its last line end. That one is dropped so that
    // the new start line follows directly: three kept lines, three new ones and the empty end,
    // seven elements in all.
    const QStringList appended =
        kept.mid(0, kept.size() - 1) + QStringList{start, kHeader, kFirstLine, ""};
    const Case cases[] = {
        {2, false, kept},
        {1, true, appended},
        {0, true, {start, kHeader, kFirstLine, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        dialogs.chooseAnswers << c.button;
        doc.Monitoring().iCurTime = 0;
        EXPECT_EQ(c.opened, OpenLog(path));
        ASSERT_FALSE(dialogs.chosenAmong.isEmpty());
        EXPECT_EQ((QStringList{"Заменить", "Дописать", "Отмена"}), dialogs.chosenAmong.back());
        EXPECT_TRUE(dialogs.questions.back().contains(path));
        if (c.opened) {
            Sample();
            controls.Log().WaitWritten();
        }
        EXPECT_EQ(Joined(c.lines), Joined(Lines(path)));
        if (c.opened) {
            // The log must be closed for the next round, or OpenLog would toggle it shut. The file
            // is put back afterwards; joining on the line end undoes the split in Lines, so the
            // kept text returns unchanged.
            document_log::Drop(doc.Log(), controls.Log());
            QFile restore(path);
            ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
            restore.write(cp1251::Encode(kept.join('\n')));
        }
    }
}

}  // namespace

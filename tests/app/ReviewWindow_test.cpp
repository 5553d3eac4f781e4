/*
 * Opens recorded logs in a review window and checks what it shows, says and saves. The fixture
 * writes a log through DataLog or byte by byte, opens it and waits for the window's loaded signal,
 * after which the list, the graph picture and the run selector can be read. Pictures are compared
 * pixel by pixel with PaintGraphPicture and with the output of a korvelctl process. Notices,
 * messages and file choices go through RecordingDialogs, so each answer must be queued before the
 * action that asks for it. Several tests also compare the file's bytes, since looking at a log
 * must not change it.
 */
#include "app/ReviewWindow.h"

#include "files/DataLog.h"
#include "logplot/LogPicture.h"
#include "model/DataSample.h"
#include "overlay/OverlayModel.h"
#include "parameters/ParamValue.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RunFixture.h"
#include "tests/support/Wait.h"
#include "ui/views/GraphView.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The same moment as in kStartLine below, which spells it out as the log does. Change both
// together, as the window titles expected in the tests also contain it.
const QDateTime kStart(QDate(2024, 3, 5), QTime(9, 7, 3));
const QByteArray kStartLine = "Start: Tuesday, March 05, 2024 9:07:03\n";
// "Время\tТбак" in Windows-1251.
const QByteArray kTimeAndTank = "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";

// A sample whose values follow from its time, so a test can work out any row again. At 123 s
// TankTemp is 300 + 23 = 323, DephTemp 550 + 23 = 573 and ColTemp 900 - 3 = 897.
DataSample SampleAt(int time) {
    DataSample s;
    s.Time = time;
    // Bands apart in tenths of a degree, so that no trace hides another.
    s.TankTemp = static_cast<std::int16_t>(300 + time % 100);
    s.DephTemp = static_cast<std::int16_t>(550 + time % 50);
    s.ColTemp = static_cast<std::int16_t>(900 - time % 30);
    return s;
}

// The window is held by a QPointer because it may delete itself, as it does after a refused file
// or a cancelled load. The pointer then turns null, and TearDown() deletes only a window that is
// still there.
class ReviewWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Parameters 0 to 3 are logged and the rest are not, so a log written here has four
        // columns.
        for (int p = 0; p < ParamTable::kCount; ++p)
            settings.params[p].Log = p <= 3 ? 1 : 0;
    }
    void TearDown() override { delete window.data(); }

    // What the window's loaded() said, once it has.
    std::shared_ptr<std::optional<bool>> Watch() {
        // Empty until the signal comes, then true or false. The slot holds its own share of the
        // value, so a signal that arrives after the caller has returned still has somewhere to
        // write.
        auto loaded = std::make_shared<std::optional<bool>>();
        QObject::connect(window.data(), &ReviewWindow::loaded, [loaded](bool ok) { *loaded = ok; });
        return loaded;
    }

    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString WriteLog(int samples) {
        // The log takes its start from the program's clock, so the clock stands at kStart while
        // the file is written and runs again before any window opens.
        platform_clock::SetFixed(kStart);
        const QString path = PathOf("run.txt");
        DataLog log;
        EXPECT_TRUE(log.Open(path, settings.params));
        for (int t = 0; t < samples; ++t)
            EXPECT_TRUE(log.WriteLogLine(SampleAt(t)));
        EXPECT_TRUE(log.WriteStopLine());
        log.Close();
        platform_clock::Reset();
        return path;
    }

    // Opens `path` and waits until the reading ends; whether it was shown.
    bool Open(const QString& path) {
        window = new ReviewWindow(path, settings, store);
        // Connected before events are processed, so a load that ends quickly is not missed.
        const std::shared_ptr<std::optional<bool>> loaded = Watch();
        window->resize(800, 600);
        window->show();
        EXPECT_TRUE(WaitFor([&] { return loaded->has_value(); }));
        // A wait that ran out left the value empty, and that counts as not shown, like a refusal.
        if (!loaded->value_or(false))
            return false;
        // The views are laid out in the window's size.
        EXPECT_TRUE(WaitFor([&] { return window->View()->viewport()->width() > 400; }));
        return true;
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    SettingsStore store;
    ReviewWindow::Settings settings;
    QPointer<ReviewWindow> window;
};

// Takes a log the program wrote itself through the whole way: rows and headers in the list, the
// title, and the traces in the picture.
TEST_F(ReviewWindowTest, ShowsALogWrittenByTheProgramInTheListAndTheGraph) {
    const QString path = WriteLog(500);
    const QByteArray before = FileBytes(path);
    ASSERT_TRUE(Open(path));

    const QAbstractItemModel* rows = window->List()->model();
    ASSERT_EQ(rows->rowCount(), 500);
    ASSERT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), settings.params[1].Name);
    // Samples are one second apart from 0, so the row number is also the time in the first column.
    // Cells are padded, hence trimmed().
    EXPECT_EQ(rows->index(123, 0).data().toString().trimmed(), "123");
    // The value went through text on its way to the list, so it is compared within a rounding
    // error and not for equality.
    EXPECT_NEAR(rows->index(123, 1).data().toString().toDouble(),
                GetParamValue(SampleAt(123), 1)->AsDouble(), 0.005);
    EXPECT_TRUE(window->windowTitle().contains("run.txt"));
    EXPECT_TRUE(window->windowTitle().contains("05.03.2024 09:07:03"));

    // Every graph of a logged parameter has its colour somewhere in the picture.
    GraphView* view = window->View();
    // Draws now instead of waiting for a paint event, so Picture() is up to date on the next line.
    view->Render();
    const QImage picture = view->Picture();
    for (int j = 0; j < LogGraphs::kGraphCount; ++j) {
        const GrafStr& graph = window->Graphs().graphs[j];
        if (graph.Show == 0)
            continue;
        // The exact colour is looked for, and the search ends at the first pixel that has it.
        const QRgb colour = ColorTable::ToArgb(settings.colours[j]);
        bool found = false;
        for (int y = 0; y < picture.height() && !found; ++y)
            for (int x = 0; x < picture.width() && !found; ++x)
                found = picture.pixel(x, y) == colour;
        EXPECT_TRUE(found) << "graph " << j << " " << graph.Name.toStdString();
    }
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(ReviewWindowTest, PaintsWhatThePlotCommandPaintsForTheSameScene) {
    ASSERT_TRUE(Open(WriteLog(5000)));
    GraphView* view = window->View();
    // Zoomed in, so the picture also depends on the time scroll, which is handed on to the scene
    // below.
    view->ZoomInX();
    view->Render();
    const QImage shown = view->Picture();
    const GraphScene scene = window->Graphs().Scene(settings.colours, view->TimeScroll(),
                                                    shown.width(), shown.height(), true);
    const QImage plotted = PaintGraphPicture(scene, *window->Traces());
    // Checked before the contents, so that a difference in size is reported as such.
    ASSERT_EQ(plotted.size(), shown.size());
    EXPECT_TRUE(plotted == shown);
}

// Whether `a` and `b` differ, and only within the top left quarter, where
// the legend lies.
bool DifferOnlyTopLeft(const QImage& a, const QImage& b) {
    // Stays false for two equal pictures, so a saved picture without its legend fails the check
    // too. Both pictures must have the same size.
    bool differ = false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            if (x >= a.width() / 2 || y >= a.height() / 2)
                return false;
            differ = true;
        }
    }
    return differ;
}

// korvelctl plot with the same settings draws the window's picture, and with
// its legend the picture the window saves.
TEST_F(ReviewWindowTest, KorvelctlPlotsTheWindowsPicture) {
    const QString path = WriteLog(3000);
    ASSERT_TRUE(Open(path));
    GraphView* view = window->View();
    view->Render();
    const QImage shown = view->Picture();
    const QImage saved = view->SavedPicture();
    EXPECT_TRUE(DifferOnlyTopLeft(shown, saved));
    const QString korvelctl = qEnvironmentVariable("KORVELCTL");
    ASSERT_FALSE(korvelctl.isEmpty()) << "KORVELCTL names the korvelctl to run";
    // One run without the legend, compared with the picture on screen, and one with it, compared
    // with the picture the window saves.
    for (const bool legend : {false, true}) {
        SCOPED_TRACE(legend ? "with the legend" : "--no-legend");
        const QString png = PathOf("run.png");
        QStringList arguments{
            "plot", path,     "--png",
            png,    "--size", QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())};
        if (!legend)
            arguments << "--no-legend";
        QProcess plot;
        QProcessEnvironment russian = QProcessEnvironment::systemEnvironment();
        // The legend contains words, so the process must use the language the window uses here,
        // whatever the locale of the machine.
        russian.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        plot.setProcessEnvironment(russian);
        plot.start(korvelctl, arguments);
        ASSERT_TRUE(plot.waitForFinished(20000));
        ASSERT_EQ(plot.exitCode(), 0) << plot.readAllStandardError().toStdString();
        // A PNG may load in another pixel format than the view's picture has, so both are brought
        // to one format before they are compared.
        const QImage plotted = QImage(png).convertToFormat(shown.format());
        EXPECT_TRUE(plotted == (legend ? saved.convertToFormat(shown.format()) : shown));
    }
}

// A reference, marks and the rates in the window are what korvelctl plot
// draws for them, and a mark lies at its time's column.
TEST_F(ReviewWindowTest, OverlaysAReferenceMarksAndRatesAsThePlotCommandDoes) {
    // The log serves as its own reference. Moved by two minutes, it gives a second set of traces
    // beside the first without another file.
    const QString path = WriteLog(3000);
    const QString comments = PathOf("Comments.txt");
    WriteFileBytes(comments,
                   FormatLogTime(kStart.addSecs(1234)).toLatin1() + " \xD2\xE5\xEB\xEE\n");
    ASSERT_TRUE(Open(path));
    GraphView* view = window->View();

    dialogs.answers << path;
    window->AddReference();
    ASSERT_NE(window->Overlay(), nullptr);
    ASSERT_TRUE(window->Overlay()->HasReference());
    // The window asks for minutes and keeps seconds: -2.0 becomes -120. The command line below
    // takes seconds, so it gets -120.
    dialogs.numberAnswers << -2.0;  // minutes
    window->ShiftReference();
    EXPECT_EQ(window->Overlay()->Shift(), -120.0);
    ASSERT_TRUE(window->ShowMarksOf(comments));
    window->ShowRates(true);
    view->Render();
    const QImage shown = view->Picture();
    const QImage saved = view->SavedPicture().convertToFormat(shown.format());
    // The title names the reference and the marks.
    const QStringList title = view->Legend().title;
    // Three lines: the run itself, then the reference with its shift, then the number of marks.
    ASSERT_EQ(title.size(), 3);
    EXPECT_EQ(title[1], QStringLiteral("Эталон: run.txt, сдвиг -120 с"));
    EXPECT_EQ(title[2], QStringLiteral("Отметки: 1"));

    const QString png = PathOf("run.png");
    QProcess plot;
    // The window here speaks the source language; so must the picture's labels.
    QProcessEnvironment russian = QProcessEnvironment::systemEnvironment();
    russian.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    plot.setProcessEnvironment(russian);
    plot.start(qEnvironmentVariable("KORVELCTL"),
               {"plot", path, "--png", png, "--size",
                QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height()), "--reference", path,
                "--shift", "-120", "--comments", comments, "--rate"});
    ASSERT_TRUE(plot.waitForFinished(20000));
    ASSERT_EQ(plot.exitCode(), 0) << plot.readAllStandardError().toStdString();
    EXPECT_TRUE(QImage(png).convertToFormat(shown.format()) == saved);

    // The same axis the view uses, with its scroll and width, turns the mark's 1234 s into a pixel
    // column.
    const TimeAxis axis = TimeAxis::Of(0, 3000, view->TimeScroll(), shown.width());
    const int column = axis.X(1234);
    const QRgb mark = window->Overlay()->Painter().markColour;
    int rows = 0;
    for (int y = 0; y < shown.height(); ++y)
        rows += shown.pixel(column, y) == mark ? 1 : 0;
    // More than half of that column has the mark's colour, while the pixel to its left at half
    // height has not, so the line is in the right column and not smeared over its neighbour.
    EXPECT_GT(rows, shown.height() / 2);
    EXPECT_NE(shown.pixel(column - 1, shown.height() / 2), mark);

    window->RemoveReference();
    EXPECT_FALSE(window->Overlay()->HasReference());
}

TEST_F(ReviewWindowTest, TellsOnceHowManyLinesWereSkippedAndWhich) {
    QByteArray bytes = kStartLine + kTimeAndTank;
    for (int t = 0; t < 30; ++t) {
        if (t == 4 || t == 9)
            bytes += "oops\n";  // lines 7 and 12
        else if (t == 20)
            bytes += "20\t1\t2\n";  // line 23
        else
            bytes += QByteArray::number(t) + "\t" + QByteArray::number(800 + t) + "\n";
    }
    const QString path = PathOf("bad.txt");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_EQ(dialogs.notices.front(),
              "В файле bad.txt пропущено 3 строки (неверное число полей или не число): 7, 12, "
              "23.");
    EXPECT_EQ(window->List()->model()->rowCount(), 27);
    EXPECT_EQ(FileBytes(path), bytes);
}

// A header of more names than a run takes is told as a header, not as a bad line.
TEST_F(ReviewWindowTest, AHeaderTooWideIsToldAsSuch) {
    QByteArrayList names{"\xC2\xF0\xE5\xEC\xFF"};  // Время, then 299 more
    for (int i = 1; i < 300; ++i)
        names << "n" + QByteArray::number(i);
    const QByteArray bytes =
        kStartLine + kTimeAndTank + "0\t20\n" + names.join('\t') + "\n" + "1\t21\n";
    const QString path = PathOf("wide.txt");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_EQ(dialogs.notices.front().toStdString(),
              "Строка 4 файла wide.txt — заголовок из 300 названий, больше, чем берёт запись "
              "(64); строки данных под ним пропущены.");
}

TEST_F(ReviewWindowTest, ALogOfAppendedRunsShowsTheLastAndAnyOtherChosen) {
    // Two runs in one file: the first has three samples and a stop line, the second two samples
    // and no stop line.
    QByteArray bytes = kStartLine + kTimeAndTank + "0\t20\n1\t21\n2\t22\n" +
                       "Stop: Tuesday, March 05, 2024 9:07:06\n\n" +
                       "Start: Tuesday, March 05, 2024 10:00:00\n" + kTimeAndTank +
                       "0\t30\n1\t31\n";
    const QString path = PathOf("two.txt");
    WriteFileBytes(path, bytes);
    ASSERT_TRUE(Open(path));
    QComboBox* runs = window->RunSelector();
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->accessibleName(), "Запись");
    ASSERT_EQ(runs->count(), 2);
    // The last run is chosen at opening, so the list has its two rows.
    EXPECT_EQ(runs->currentIndex(), 1);
    EXPECT_EQ(window->List()->model()->rowCount(), 2);
    // The last run has no stop line (the program was killed): said so, not
    // its last sample's time given as the stop.
    EXPECT_EQ(window->windowTitle().toStdString(),
              "Korvel — two.txt: 05.03.2024 10:00:00 — без строки окончания записи, последний "
              "отсчёт 05.03.2024 10:00:01");

    runs->setCurrentIndex(0);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // test sends it itself.
    emit runs->activated(0);
    EXPECT_EQ(window->List()->model()->rowCount(), 3);
    EXPECT_EQ(window->List()->model()->index(2, 1).data().toString().toDouble(), 22.0);
    EXPECT_TRUE(window->windowTitle().contains("05.03.2024 09:07:03 — 05.03.2024 09:07:06"));
    // The traces are checked after a drawing, so that list and graph are both seen to have moved
    // to the first run.
    window->View()->Render();
    EXPECT_EQ(window->Traces()->Count(), 3);
}

TEST_F(ReviewWindowTest, RefusesAFileThatIsNotADataLog) {
    // Each case gives a file and the end of the sentence that refuses it. The binary content has
    // zero bytes inside, so it is built with its length, 7; otherwise it would end at the first
    // zero.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"no start line", QByteArray("Время\tТбак\n1\t2\n"),
         ": он не начинается строкой начала записи (\"Start: \" и дата)."},
        {"binary", kStartLine + QByteArray("\x00\x01\n\x02\x00\xFF\n", 7),
         ": он содержит двоичные данные."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are shared by both cases, and each expects exactly one notice of its own.
        dialogs.notices.clear();
        const QString path = PathOf("other.bin");
        WriteFileBytes(path, c.bytes);
        EXPECT_FALSE(Open(path));
        ASSERT_EQ(dialogs.notices.size(), 1);
        EXPECT_EQ(dialogs.notices.front().toStdString(),
                  "Файл other.bin не является журналом данных" + std::string(c.reason));
        // A refused window closes and deletes itself. That happens through the event loop, so it
        // is waited for before the next case opens a window.
        EXPECT_TRUE(WaitFor([&] { return window.isNull(); }));
        EXPECT_EQ(FileBytes(path), c.bytes);
    }
}

// Needs a file that takes long enough to read for the click to come while the load is still
// running; two million rows serve for that.
TEST_F(ReviewWindowTest, CancelStopsABackgroundLoadWithoutAMessage) {
    QByteArray bytes = kStartLine + kTimeAndTank;
    // A row takes at most 13 bytes (seven digits, a tab, four digits, a line end), so two million
    // rows need at most 26 MB and the buffer never has to grow.
    bytes.reserve(30 * 1000 * 1000);
    for (int t = 0; t < 2'000'000; ++t)
        bytes += QByteArray::number(t) + "\t" + QByteArray::number(800 + t % 400) + "\n";
    const QString path = PathOf("long.txt");
    WriteFileBytes(path, bytes);

    // Not through Open(), which would wait for the end of the load before the test could cancel
    // it.
    window = new ReviewWindow(path, settings, store);
    const std::shared_ptr<std::optional<bool>> loaded = Watch();
    window->show();
    ASSERT_TRUE(window->Loading());
    auto* cancel = window->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->accessibleName(), "Отмена");
    cancel->click();
    ASSERT_TRUE(WaitFor([&] { return loaded->has_value(); }));
    // Cancelling ends in loaded(false), just like a refused file, but without a notice, as the
    // operator asked for it.
    EXPECT_FALSE(**loaded);
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_TRUE(WaitFor([&] { return window.isNull(); }));
}

// The report of the run shown, with the marks the window shows; a report
// that cannot be written is told and leaves nothing behind.
TEST_F(ReviewWindowTest, WritesTheReportOfTheRunShownWithItsMarks) {
    const QString path = PathOf("run.txt");
    ASSERT_TRUE(run_fixture::WriteLog(path));
    const QString comments = PathOf("Comments.txt");
    ASSERT_TRUE(run_fixture::WriteComments(comments));
    ASSERT_TRUE(Open(path));
    ASSERT_NE(window->RunSelector(), nullptr);
    // Moves from the last run, shown at opening, to the first, so the report has to say "1 из 2"
    // and not just take the newest run.
    window->RunSelector()->setCurrentIndex(0);
    emit window->RunSelector()->activated(0);
    ASSERT_TRUE(window->ShowMarksOf(comments));

    const QString html = PathOf("report.html");
    dialogs.answers << html;
    window->SaveReport();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1);
    // The proposed name comes from the log's name and ends in .pdf, even though the answer here is
    // an HTML file.
    EXPECT_EQ(dialogs.saveDialogs[0].initialName.toStdString(), "Отчёт_run.pdf");
    // The format follows the extension of the chosen file. HTML can be searched for its words,
    // while of the PDF below only the signature at its start is checked.
    const QString text = QString::fromUtf8(FileBytes(html));
    for (const char* words :
         {"Отчёт о прогоне", "1 из 2", "Головы", "0:10:00", "0:04:59", "отбор 2 л/ч", "0:26:00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
    EXPECT_TRUE(dialogs.messages.isEmpty());

    const QString pdf = PathOf("report.pdf");
    dialogs.answers << pdf;
    window->SaveReport();
    EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));

    // The folder does not exist, so the file cannot be created. The message is the first one
    // recorded, since the two reports before it were written without any.
    dialogs.answers << PathOf("no-folder/report.pdf");
    window->SaveReport();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("no-folder")))
        << dialogs.messages[0].toStdString();
}

}  // namespace

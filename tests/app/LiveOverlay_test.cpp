/*
 * Drives the live window's overlay commands through their menu actions: a reference log laid under
 * the running graph, its shift in time, the rates and the marks. Answers are queued in the
 * recording dialogs before a command is triggered, and the results are read from the controller's
 * model, the rendered picture and the comments file. A fixed clock ties the time of a mark to a
 * sample's number. Restart() replaces only the window and what hangs on it; the store, the
 * document and the tables stay, so what a new controller knows of the overlay shows what was kept.
 */
#include "app/CommandIds.h"
#include "app/CommentsController.h"
#include "app/MainMenu.h"
#include "app/OverlayController.h"
#include "files/CommentMarks.h"
#include "files/CommentsFile.h"
#include "files/DataLog.h"
#include "graph/ColorTable.h"
#include "graph/GraphAxis.h"
#include "graph/GraphReadout.h"
#include "graph/GraphTable.h"
#include "graph/RateTraces.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "parameters/ParamTable.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/settings/MarksPage.h"
#include "ui/views/GraphMouse.h"
#include "ui/views/GraphView.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kStart(QDate(2026, 12, 31), QTime(10, 0, 0));

// Temperatures are in sixteenths of a degree. The division is a whole-number one, so the tank
// gains one degree every two samples: sample 120 gives 20 + 60 = 80 °C, and so does 121. The
// column runs from 40 to 59 °C and starts again every 20 samples. The tank's value fits 16 bits up
// to t = 4055, far beyond the 200 samples used here.
DataSample Sample(int t) {
    DataSample s;
    s.Time = t;
    s.TankTemp = static_cast<std::int16_t>((20 + t / 2) * 16);  // 0.5 °C a second
    s.ColTemp = static_cast<std::int16_t>((40 + t % 20) * 16);
    return s;
}

// The live window's overlay commands on a graph view of the document, as the
// main window wires them; "restarting" builds them anew over the same store.
class LiveOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < GraphTable::kGraphCount; ++i)
            graphs[i].Show = i == 1 || i == 3;
        doc.GraphView().iCurGraph = 1;
        for (int j = 0; j < GraphViewState::kGraphCount; ++j) {
            doc.GraphView().dGraphMin[j] = 0.0;
            doc.GraphView().dGraphMax[j] = 110.0;
        }
        // WriteLog() hands this table to the data log, so the flag has to be set before a test
        // writes its reference file.
        params[1].Log = 1;
        // The clock is set before the first Build(), so no object of the window sees the real
        // time.
        platform_clock::SetFixed(kStart);
        Build();
    }
    void TearDown() override {
        Drop();
        // The fixed time is global to the process and would otherwise carry over into other tests.
        platform_clock::Reset();
    }

    // The window is the parent of everything made here and deletes it; the raw pointers are only
    // for access. The view and the comments come first because the overlay controller takes
    // references to both.
    void Build() {
        window = std::make_unique<QWidget>();
        view = new GraphView(doc, graphs, colours, window.get());
        view->resize(600, 300);
        menu = new MainMenu(window.get());
        comments = new CommentsController(doc, store, window.get());
        controller = new OverlayController(doc, store, *view, params, *comments, window.get());
        controller->Connect(*menu);
        window->show();
        view->InitialUpdate();
    }
    void Drop() {
        // The comments file is a local of the test body and is already gone when TearDown() comes
        // here, while the document still points to it. The pointer is cleared before the window's
        // objects are destroyed, so none of them can follow it.
        doc.Log().CommentsFile = nullptr;
        window.reset();
    }
    void Restart() {
        Drop();
        Build();
    }

    // A data log of `samples` samples a second apart from kStart.
    QString WriteLog(const char* name, int samples) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        DataLog log;
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(log.Open(path, params));
        for (int t = 0; t < samples; ++t)
            EXPECT_TRUE(log.WriteLogLine(Sample(t)));
        log.Close();
        return path;
    }

    // The next sample's time is the number of samples so far, so index and second stay equal over
    // repeated calls. The clock does not move.
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            doc.AppendSample(Sample(static_cast<int>(doc.Samples.size())));
            doc.InvalidateGraph(false);
        }
    }

    QAction* Action(int id) const { return menu->Action(id); }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    GraphTable graphs;
    ColorTable colours;
    ParamTable params;
    std::unique_ptr<QWidget> window;
    GraphView* view = nullptr;
    MainMenu* menu = nullptr;
    CommentsController* comments = nullptr;
    OverlayController* controller = nullptr;
};

TEST_F(LiveOverlayTest, TheReferenceItsShiftAndTheRatesSurviveARestartUntilRemoved) {
    const QString path = WriteLog("good.txt", 200);
    EXPECT_FALSE(Action(cmd::kShiftReference)->isEnabled());
    dialogs.answers << path;
    Action(cmd::kAddReference)->trigger();
    ASSERT_TRUE(controller->Model().HasReference());
    EXPECT_TRUE(Action(cmd::kRemoveReference)->isEnabled());
    // The answer is in minutes and the model's shift in seconds: 1.5 gives 90.
    dialogs.numberAnswers << 1.5;
    Action(cmd::kShiftReference)->trigger();
    EXPECT_EQ(controller->Model().Shift(), 90.0);
    Action(cmd::kRate)->setChecked(true);

    Restart();
    ASSERT_TRUE(controller->Model().HasReference());
    EXPECT_EQ(controller->Model().ReferencePath(), path);
    EXPECT_EQ(controller->Model().Shift(), 90.0);
    EXPECT_TRUE(controller->Model().RatesShown());
    EXPECT_TRUE(Action(cmd::kRate)->isChecked());
    EXPECT_TRUE(dialogs.notices.isEmpty());

    // The read-out gives the live value, the reference's at the same time and
    // their difference, and the rate.
    Append(150);
    // At 120 s the live tank is at 20 + 60 = 80. The reference, shifted by 90 s, gives its sample
    // 30, 20 + 15 = 35, hence +45. Half a degree a second makes the rate 30 °C a minute.
    GraphReadout readout =
        GraphReadout::Of(view->Traces(), 120, graphs, colours, doc.GraphView().iCurGraph,
                         controller->Model().Reference(), controller->Model().Rates());
    ASSERT_FALSE(readout.rows.empty());
    // Sample 120 of the live run against sample 30 of the reference (90 s later).
    EXPECT_EQ(readout.rows[0].value, QStringLiteral("80.00  эталон 35.00 (+45.00)  30.00 °C/мин"));

    Action(cmd::kRemoveReference)->trigger();
    EXPECT_FALSE(controller->Model().HasReference());
    // The second restart shows that removing the reference also cleared it from the store, not
    // just from the model.
    Restart();
    EXPECT_FALSE(controller->Model().HasReference());
}

// Shift+drag moves the reference with the pointer in whole samples, and the
// shift is kept; a plain drag pans as before.
TEST_F(LiveOverlayTest, ShiftDragMovesTheReferenceAndKeepsItsShift) {
    dialogs.answers << WriteLog("good.txt", 200);
    Action(cmd::kAddReference)->trigger();
    ASSERT_TRUE(controller->Model().HasReference());
    Append(20);
    QWidget* surface = view->viewport();
    // Built from the same range, scroll and width as the view's, and before the drag, to turn
    // samples into pixels.
    const TimeAxis axis = TimeAxis::Of(doc.GraphView().iMinTime, doc.GraphView().iMaxTime,
                                       view->TimeScroll(), surface->width());
    // Sent straight to the viewport and handled before sendEvent returns. The buttons are those
    // still held after the event, so the release passes none.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::ShiftModifier);
        QApplication::sendEvent(surface, &event);
    };
    const ScrollState time = view->TimeScroll();
    // Cutting to whole pixels can leave the drag a little short: at 30.5 pixels a sample it is 152
    // pixels, or 4.98 samples. The shift must still come out as exactly 5.
    const int pixels = static_cast<int>(5 * axis.scaleX);  // five samples
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    send(QEvent::MouseMove, {100 + pixels, 100}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100 + pixels, 100}, Qt::NoButton);
    EXPECT_EQ(controller->Model().Shift(), 5.0);
    EXPECT_EQ(view->TimeScroll(), time);
    Restart();
    EXPECT_EQ(controller->Model().Shift(), 5.0);
}

TEST_F(LiveOverlayTest, AStoredReferenceThatIsGoneIsForgottenWithAMessage) {
    const QString path = WriteLog("gone.txt", 50);
    dialogs.answers << path;
    Action(cmd::kAddReference)->trigger();
    ASSERT_TRUE(QFile::remove(path));
    Restart();
    EXPECT_FALSE(controller->Model().HasReference());
    ASSERT_EQ(dialogs.notices.size(), 1);
    EXPECT_TRUE(dialogs.notices.front().contains("gone.txt"));
    // The first restart reports the lost file and drops it from the store, so the second has
    // nothing to report and the count stays at 1.
    Restart();
    EXPECT_EQ(dialogs.notices.size(), 1);
}

TEST_F(LiveOverlayTest, AMarkGoesIntoTheCommentsFileAndShowsAtItsSample) {
    // Without a comments file "Отметка" offers to open one first; No ends it.
    dialogs.yesNoAnswers << false;
    Action(cmd::kMark)->trigger();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.textQuestions.isEmpty());

    CommentsFile file;
    const QString path = dir.filePath("Comments.txt");
    ASSERT_TRUE(file.Open(path));
    doc.Log().CommentsFile = &file;
    Append(100);
    // The clock moves only after the samples are in: the history has to begin at kStart for a mark
    // made 30 s later to fall on sample 30.
    platform_clock::SetFixed(kStart.addSecs(30));
    // The spaces around the answer are not kept; the one space in the expected bytes separates the
    // time from the text.
    dialogs.textAnswers << QStringLiteral(" Тело ");
    Action(cmd::kMark)->trigger();
    EXPECT_EQ(dialogs.textChoices.back(), (QStringList{"Головы", "Тело", "Хвосты"}));
    // The comments file's own time text, then the text, in Windows-1251.
    EXPECT_EQ(FileBytes(path),
              FormatLogTime(kStart.addSecs(30)).toLatin1() + " \xD2\xE5\xEB\xEE\n");
    ASSERT_EQ(controller->Model().Marks().size(), 1u);

    // The history's first sample came at kStart: the mark lies at sample 30.
    const QImage& picture = (view->Render(), view->Picture());
    const TimeAxis axis = TimeAxis::Of(doc.GraphView().iMinTime, doc.GraphView().iMaxTime,
                                       view->TimeScroll(), picture.width());
    const QRgb mark = controller->Model().Painter().markColour;
    int rows = 0;
    // Counts the rows of the mark's colour in the pixel column of sample 30. More than half is
    // enough, which leaves room for other things drawn across the line.
    for (int y = 0; y < picture.height(); ++y)
        rows += picture.pixel(axis.X(30), y) == mark ? 1 : 0;
    EXPECT_GT(rows, picture.height() / 2);
}

// The "Отметки" page of the settings sheet changes the texts offered and the
// rate window at once; "Запомнить" keeps them for the next start.
TEST_F(LiveOverlayTest, TheMarksPageChangesTheTextsOfferedAndTheRateWindow) {
    {
        // The page changes the controller through the callback. The block ends the page's life
        // before Restart() replaces that controller.
        MarksPage page(controller->Settings(), store, [this](const OverlaySettings& values) {
            controller->ApplySettings(values);
        });
        // Each line of the box is one text to offer.
        page.MarkTexts()->setPlainText(QStringLiteral("Отбор\nКонец"));
        page.RateWindow()->setText(QStringLiteral("30"));
        page.OnRemember();
    }
    EXPECT_EQ(controller->Model().RateWindow(), 30.0);
    CommentsFile file;
    ASSERT_TRUE(file.Open(dir.filePath("Comments.txt")));
    doc.Log().CommentsFile = &file;
    // No text answer is queued, so the command ends without a mark, but the choices it offered
    // have been recorded by then.
    Action(cmd::kMark)->trigger();  // cancelled
    EXPECT_EQ(dialogs.textChoices.back(), (QStringList{"Отбор", "Конец"}));
    Restart();
    EXPECT_EQ(controller->Settings().markTexts, (QStringList{"Отбор", "Конец"}));
    EXPECT_EQ(controller->Model().RateWindow(), 30.0);
}

}  // namespace

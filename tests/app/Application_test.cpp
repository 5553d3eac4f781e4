/*
 * Starts the whole application in the test process against a dead device, a pty or the demo unit,
 * and checks what the operator sees and what ends up on disk. Tests go through the fixture's
 * Start, which waits for the window and sets the start-up's messages apart; they then trigger menu
 * commands or send Qt events, and wait with WaitFor where a result comes through the event loop.
 * ModalWatcher records message boxes, and RecordingDialogs supplies answers to questions and file
 * dialogs. Disk opens a new store for each look, so values are checked as stored and not as the
 * running application holds them.
 */
#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/CountdownController.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MenuKeys.h"
#include "app/ReviewWindow.h"
#include "app/SettingsMenuController.h"
#include "app/SimDemoUnit.h"
#include "desktop/WindowSizes.h"
#include "engine/MonitorCycle.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "graphview/GraphViewState.h"
#include "measurementlist/ColumnTable.h"
#include "measurementlist/SampleTableModel.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "platform/Clock.h"
#include "platform/Rs232Section.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "tests/app/FrameJobs.h"
#include "tests/support/AccessibleNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Pty.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/common/MainStatusBar.h"
#include "ui/common/MessageBox.h"
#include "ui/common/PaneFocusFrame.h"
#include "ui/form/ControlForm.h"
#include "ui/form/LogControls.h"
#include "ui/views/GraphSelector.h"
#include "ui/views/GraphView.h"
#include "ui/views/MeasurementList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace ks = keys::settings;
namespace kr = keys::rs232;

namespace {

// A serial device that is not there: every exchange fails at once.
const QString kDeadDevice = QStringLiteral("/nonexistent/korvel-tty");

// Holds one running application and the watcher of its message boxes. The accessors dereference
// app_, so they may be used only between Start and app_.reset().
class ApplicationTest : public testing::Test {
protected:
    // `ownPort`: the run uses the device of the settings, as a start from the
    // desktop menu does; else a dead device is given for it.
    Application& Start(RunOptions options = {}, bool ownPort = false) {
        // The demo brings its own unit, and a test that names a port or asks for ownPort keeps its
        // choice. Any other run gets the dead device, so that it cannot reach a real serial port
        // of the machine.
        if (options.port.isEmpty() && !options.demo && !ownPort)
            options.port = kDeadDevice;
        // The new Application is built before the assignment destroys an old one, so a test that
        // starts twice has to call app_.reset() in between.
        app_ = std::make_unique<Application>(options, MakeSimDemoUnit);
        EXPECT_TRUE(app_->InitInstance()) << app_->StartError().toStdString();
        // Replaces the sounds with a handler that does nothing, so the tests run silently.
        Frame().controlForm->SetSoundHandler([](SoundKind) {});
        EXPECT_TRUE(WaitFor([&] { return Frame().isVisible(); }));
        // Moves the start-up's messages out of the watcher, so a test that later looks at watcher_
        // finds only what its own actions brought up.
        startTexts_ = watcher_.Texts();
        watcher_.Clear();
        return *app_;
    }
    // app_ is null when a test has reset it itself. Some tests call ExitInstance and keep app_, so
    // ExitInstance has to bear a second call. The clock is put back because one test fixes it for
    // the whole process.
    void TearDown() override {
        if (app_)
            app_->ExitInstance();
        platform_clock::Reset();
    }

    MainWindow& Frame() { return *app_->Window(); }
    Document& Doc() { return *app_->Doc(); }
    QAction* Action(int id) { return Frame().Menu().Action(id); }
    MainStatusBar& Panes() { return *Frame().StatusPanes(); }
    // The store as another reader sees it on disk.
    static SettingsStore Disk() { return SettingsStore(); }

    // The form column is 15 pixels wider when the client area is at most 464 high: a stored width
    // of 210 then gives 225.
    int ExpectedFormWidth() {
        const int f = Frame().Sizes().iFrmViewWidth;
        return Frame().ClientSize().height() <= 464 ? f + 15 : f;
    }
    // Waits for the new size, since a window system may apply a resize later; false means that it
    // never took exactly this size.
    bool Resized(int w, int h) {
        Frame().resize(w, h);
        return WaitFor([&] { return Frame().size() == QSize(w, h); });
    }

    // Declared before app_ and so destroyed after it, which keeps the watcher alive while the
    // application goes down.
    ModalWatcher watcher_;
    QStringList startTexts_;  // what the start-up said
    std::unique_ptr<Application> app_;
};

// Built from the store's own path, because the message names the settings file.
QString NoRecord() {
    return SettingsMenuController::NoRecordText(SettingsStore::DefaultFilePath());
}

// Only the time is set; the other fields are zero through the braces.
DataSample SomeSample(int time) {
    DataSample s{};
    s.Time = static_cast<std::uint32_t>(time);
    return s;
}

// Checks the store twice: while the application runs for the defaults written at the start, and
// after ExitInstance for the values that leaving adds or changes.
TEST_F(ApplicationTest, FirstStartWritesEveryDefaultAndExitStoresThePort) {
    Start();
    // The activation finds no stored settings record to send to the unit.
    EXPECT_EQ(startTexts_, QStringList{NoRecord()});
    // Nothing stored: the window takes most of the screen, the graph more
    // than half of its height.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The casts cut off the fraction, and the comparison below is exact, so the window must round
    // in the same way.
    const QSize firstSize(static_cast<int>(screen.width() * WindowSizes::kFirstStartScreenShare),
                          static_cast<int>(screen.height() * WindowSizes::kFirstStartScreenShare));
    EXPECT_EQ(Frame().size(), firstSize);
    EXPECT_GE(Frame().graphView->height(), Frame().height() / 2);
    EXPECT_TRUE(WaitFor([&] { return Frame().controlForm->width() == ExpectedFormWidth(); }))
        << Frame().controlForm->width();

    struct Value {
        const char* section;
        const char* name;
        int value;
    };
    // These are read before the exit. The width is still the default 590 here, although the window
    // on the screen already has firstSize; the exit values below show it replaced.
    const Value startValues[] = {
        {ks::kSection, ks::kStrtWndWidth, 590},
        {ks::kSection, ks::kStrtWndHeight, 510},
        {ks::kSection, ks::kFrmViewWidth, 210},
        {ks::kSection, ks::kSaveWindowSizes, 1},
        {ks::kSection, ks::kFixFV, 1},
        {ks::kSection, ks::kMaxTime, 50000},
        {ks::kSection, ks::kTimerPeriod, 1},
        {ks::kSection, ks::kMonRetryNum, 3},
        {ks::kSection, ks::kMonRetryPauseNum, 10},
    };
    for (const auto& v : startValues)
        EXPECT_EQ(Disk().ReadInt(v.section, v.name), v.value) << v.name;
    // The three tables are stored as blocks of fixed length. The tests of tables of another size
    // store blocks one byte off these lengths and expect the defaults back.
    EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kColumns).value_or(QByteArray()).size(), 816);
    EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kParams).value_or(QByteArray()).size(), 800);
    EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kGraphs).value_or(QByteArray()).size(), 552);
    // Names run from Color00 to Color16, padded to two digits. The value -1 counts as no colour:
    // the graphs test stores it for Color05 and expects the default back.
    for (int i = 0; i < 17; ++i) {
        const QByteArray name = QByteArray("Color") + QByteArray::number(i).rightJustified(2, '0');
        EXPECT_NE(Disk().ReadInt(ks::kSection, name.constData()), -1) << name.constData();
    }

    app_->ExitInstance();
    // The port's section is looked at only now, after the exit that stores it.
    const Value exitValues[] = {
        {kr::kSection, kr::kComPortNumber, 1},
        {kr::kSection, kr::kBaudRate, 9600},
        {kr::kSection, kr::kParityCheck, 0},
        {kr::kSection, kr::kParityType, 0},
        {kr::kSection, kr::kNumStopBits, 2},
        {kr::kSection, kr::kEnbMsg, 1},
        {ks::kSection, ks::kStrtWndWidth, firstSize.width()},
        {ks::kSection, ks::kFixFV, 1},
    };
    for (const auto& v : exitValues)
        EXPECT_EQ(Disk().ReadInt(v.section, v.name), v.value) << v.name;
    // The --port device was for that run only.
    EXPECT_NE(Disk().ReadString(kr::kSection, kr::kDeviceName).value_or(QString()), kDeadDevice);
    // File → Exit does not store the settings record.
    EXPECT_FALSE(Disk().ReadBinary(ks::kSection, ks::kBlockCurSet).has_value());
}

// The file name given at the start only names the document: an existing file must keep its bytes,
// and an absent one must not be created.
TEST_F(ApplicationTest, TitleShowsTheFileNameWithoutTouchingTheFile) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("run-12.txt"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me\n");
    }
    const QString absent = dir.filePath(QStringLiteral("absent.txt"));
    struct Case {
        QString file;
        QString title;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("Untitled - Korvel v1.0")},
        {existing, QStringLiteral("run-12.txt - Korvel v1.0")},
        {absent, QStringLiteral("absent.txt - Korvel v1.0")},
    };
    // Each round is a complete run, ended and destroyed before the next one starts.
    for (const auto& c : cases) {
        RunOptions options;
        options.fileName = c.file;
        Start(options);
        EXPECT_EQ(Frame().windowTitle(), c.title);
        app_->ExitInstance();
        app_.reset();
    }
    // Checked after all the runs, so a write at exit would show up as well.
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me\n"));
    EXPECT_FALSE(QFile::exists(absent));
}

// Sends the two events of a file drop and checks that the document takes the new name and keeps
// its samples and settings, while the form is filled again from the settings.
TEST_F(ApplicationTest, DroppedFileRenamesTheDocumentAndRefreshesTheForm) {
    Start();
    Doc().AppendSample(SomeSample(0));
    Doc().AppendSample(SomeSample(1));
    QLineEdit* dephMax = Frame().controlForm->LimitEdit(0);
    // The settings hold 1/16 °C, so 31.25 stands for 500 and the 800 stored next shows as 50.
    EXPECT_EQ(dephMax->text(), QStringLiteral("31.25"));
    Doc().Unit().Settings.DephTempMax = 800;  // 50 °C

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dropped.txt"));
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(20, 60);
    // A drop is preceded by an enter event, in which the window has to accept the data.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Frame(), &drop);

    EXPECT_TRUE(WaitFor(
        [&] { return Frame().windowTitle() == QStringLiteral("dropped.txt - Korvel v1.0"); }));
    // Two samples and the changed limit are still there: the drop renamed the document and did not
    // start a new one.
    EXPECT_EQ(Doc().Samples.size(), 2u);
    EXPECT_EQ(Doc().Unit().Settings.DephTempMax, 800);
    EXPECT_EQ(dephMax->text(), QStringLiteral("50"));
    // The activation ran again: it looked for the stored settings record once more.
    EXPECT_EQ(watcher_.Texts(), QStringList{NoRecord()});
    // The path never existed, so this also shows that taking the name does not create the file.
    EXPECT_FALSE(QFile::exists(path));
}

// Compares the whole menu bar with a written-out table, then checks rules that hold across the
// commands: ids, enabling, status tips, check marks, keys and the tool bar. A new command has to
// be added to the table in its place.
TEST_F(ApplicationTest, MenusComeInOrderAndEveryCommandIsEnabled) {
    Start();
    struct Menu {
        QString title;
        QStringList items;  // "-" is a separator; empty for an item on the bar itself
    };
    const Menu expected[] = {
        {"&File",
         {"Открыть журнал данных…", "Отчёт о прогоне…", "-", "Наложить эталон…", "Сдвинуть эталон…",
          "Убрать эталон", "-", "E&xit"}},
        {"&View",
         {"Запоминать размер окна", "Фикс. размер окна управления", "&Toolbar", "&Status Bar",
          "S&plit", "НизСписка", "Легенда графиков", "Скорость изменения", "Отметка"}},
        {"&Help", {"Клавиши", "&About Korvel..."}},
        {"&Установки",
         {"Авт.запись в блок по \"Применить\"", "Проверять запись чтением", "-", "Com&Port",
          "Считать версию прошивки процессора", "-", "Установки &контроллера",
          "Установки &программы", "-", "Считать &все установки из контроллера",
          "Записать все установки в контроллер", "Записать текущие установки контроллера в EEPROM",
          "-", "Сохранить текущие установки в registry", "Загрузить текущие установки из registry",
          "Сохранить текущие установки в файле", "Загрузить текущие установки из файла"}},
        {"Ко&мментарий", {}},
        {"&СбросДанных", {}},
        {"&Таймер", {}},
        {"Test", {"Генерация тестовых данных"}},
    };
    const QList<QAction*> bar = Frame().menuBar()->actions();
    // Stops the test on a different count, because the loop indexes expected by the position on
    // the bar.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < bar.size(); ++i) {
        const Menu& m = expected[i];
        EXPECT_EQ(bar[i]->text(), m.title);
        QStringList items;
        // An item that acts directly on the bar has no menu and leaves the list empty, as its
        // table entry has it.
        if (QMenu* menu = bar[i]->menu()) {
            for (QAction* a : menu->actions())
                items << (a->isSeparator() ? "-" : a->text());
        }
        EXPECT_EQ(items, m.items) << m.title.toStdString();
    }

    // Every command works; none is left disabled as a placeholder, and no two
    // share an id (one would hide the other's action). Moving and removing the
    // reference wait for one.
    std::set<int> ids;
    for (QAction* a : Frame().findChildren<QAction*>()) {
        // Only actions that carry an id as data are commands; separators and Qt's own actions are
        // passed over.
        if (!a->data().isValid())
            continue;
        const int id = a->data().toInt();
        // insert reports false in second when the id is already in the set, which exposes the
        // second user of an id.
        EXPECT_TRUE(ids.insert(id).second) << "command id used twice: " << id;
        const bool needsReference = id == cmd::kShiftReference || id == cmd::kRemoveReference;
        EXPECT_EQ(a->isEnabled(), !needsReference) << id;
        EXPECT_FALSE(a->statusTip().isEmpty()) << id;
    }

    struct Check {
        int id;
        bool checked;
    };
    for (const auto& c :
         {Check{cmd::kSaveWindowSizes, true}, Check{cmd::kFixFormView, true},
          Check{cmd::kToolbar, true}, Check{cmd::kStatusBar, true},
          Check{cmd::kListAutoScroll, true}, Check{cmd::kAutoWrite, true},
          Check{cmd::kTestData, false}, Check{cmd::kGrid, true},
          // Nothing stored: the time axis follows the newest sample.
          Check{cmd::kAutoScaleX, true}, Check{cmd::kKeepWidth, true}, Check{cmd::kLegend, true}})
        EXPECT_EQ(Action(c.id)->isChecked(), c.checked) << c.id;

    // The menus show the commands' keys, and "Клавиши" lists them with the
    // menus' Alt letters.
    struct Key {
        int id;
        const char* key;
    };
    // The list is built from the live menus, so it is checked against the same actions and not
    // against a second table.
    const QString list = MenuKeys::KeyList(Frame().Menu(), *Frame().menuBar());
    for (const Key& k : {Key{cmd::kExit, "Ctrl+Q"}, Key{cmd::kAbout, "F1"}, Key{cmd::kMark, "M"},
                         Key{cmd::kOpenDataLog, "Ctrl+O"}, Key{cmd::kLegend, "Ctrl+L"}}) {
        EXPECT_EQ(Action(k.id)->shortcut().toString(), QLatin1String(k.key)) << k.id;
        EXPECT_TRUE(Frame().actions().contains(Action(k.id))) << k.id;
        // A line is the key, a tab and the menu text without its mnemonic mark: "E&xit" with
        // Ctrl+Q gives "Ctrl+Q", a tab and "Exit".
        const QString line = QStringLiteral("%1\t%2").arg(
            QLatin1String(k.key), Action(k.id)->text().remove(QLatin1Char('&')));
        EXPECT_TRUE(list.contains(line)) << line.toStdString();
    }
    // An item with a Cyrillic mnemonic is listed with a Latin letter as well, so two keys stand
    // before its name; "&File" needs just one.
    for (const char* line :
         {"Alt+S, Alt+У\tУстановки", "Alt+K, Alt+М\tКомментарий", "Alt+F\tFile", "F6, Shift+F6\t"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(line))) << line;
    ASSERT_TRUE(Action(cmd::kKeys)->isEnabled());

    // Turns the tool bar into command ids with "-" for separators, so one comparison covers both
    // order and grouping.
    QStringList buttons;
    for (QAction* a : Frame().MainToolBar()->actions())
        buttons << (a->isSeparator() ? QStringLiteral("-") : a->data().toString());
    EXPECT_EQ(buttons,
              QStringList({"32797", "32798", "-", "57664", "-", "32786", "32781", "32782", "32783",
                           "32784", "-", "32799", "32800", "-", "32808", "32809"}));
}

// Command prompts lie over the pane's text for a while, and the state text must come back once
// they are cleared.
TEST_F(ApplicationTest, PromptsShowInTheMessagePaneAndLeaveItsTextBehind) {
    Start();
    // The form's first showing has put the state text over the idle "Ready".
    EXPECT_EQ(Panes().MessageText(), QStringLiteral("Неизвестно"));
    struct Prompt {
        int id;
        const char* text;
    };
    const Prompt prompts[] = {
        {cmd::kSaveWindowSizes, "Запоминать размер окна"},
        {cmd::kFixFormView, "Фиксировать размер окна управления"},
        {cmd::kListAutoScroll, "Прокручивать список на последнюю строку"},
        {cmd::kComPort, "Задание параметров СОМ порта"},
        {cmd::kComment, "Вставка комментария"},
        {cmd::kResetData, "Сбросить накопленные данные"},
        {cmd::kTimer, "Управление таймером"},
        {cmd::kTestData, "Генерация тестовых данных"},
        {cmd::kReadAllSettings, "Считать все установки контроллера"},
        {cmd::kLoadFileButton, "Загрузить установки контроллера из файла"},
        {cmd::kSaveFileButton, "Записать установки контроллера в файл"},
        {cmd::kZoomInX, "Увеличение по Х"},
        {cmd::kKeepWidth, "Сохранение размера окна при автоматическое изменение масштаба по Х"},
    };
    for (const auto& p : prompts) {
        QAction* action = Action(p.id);
        ASSERT_NE(action, nullptr) << p.id;
        // Sends the status tip to the menu bar as hovering over the item does, without moving a
        // pointer.
        action->showStatusText(Frame().menuBar());
        EXPECT_EQ(Panes().MessageText(), QString::fromUtf8(p.text)) << p.id;
    }
    // Ends the temporary message; the text expected below was there before the first prompt.
    Frame().statusBar()->clearMessage();
    EXPECT_EQ(Panes().MessageText(), QStringLiteral("Неизвестно"));
}

TEST_F(ApplicationTest, OnlyTheAboutButtonHasATooltip) {
    Start();
    for (QAction* a : Frame().MainToolBar()->actions()) {
        if (a->isSeparator())
            continue;
        QWidget* button = Frame().MainToolBar()->widgetForAction(a);
        // The position is given twice, in the button's coordinates and in the screen's, as the
        // event's constructor requires.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        const bool handled = QApplication::sendEvent(button, &help);
        const bool isAbout = a->data().toInt() == cmd::kAbout;
        // For the About button both sides are false, so this tests the other buttons only: there
        // the event must be reported as handled.
        EXPECT_EQ(handled && !isAbout, !isAbout) << a->data().toInt();
        if (isAbout) {
            EXPECT_EQ(a->toolTip(), QStringLiteral("About"));
        }
    }
}

// Triggers each command once and looks at the flag behind it. The size flags are read again after
// the exit, since they are meant to last.
TEST_F(ApplicationTest, ViewAndTestCommandsChangeTheirFlags) {
    Start();
    Action(cmd::kToolbar)->trigger();
    EXPECT_FALSE(Frame().MainToolBar()->isVisible());
    // The graph selector sits on a bar of its own and must stay when the main tool bar is hidden.
    EXPECT_TRUE(Frame().SelectorBar()->isVisible());
    Action(cmd::kStatusBar)->trigger();
    EXPECT_FALSE(Panes().isVisible());

    Action(cmd::kListAutoScroll)->trigger();
    EXPECT_EQ(Frame().bListAutoScroll, 0);
    EXPECT_FALSE(Frame().measurementList->AutoScroll());

    Action(cmd::kAutoWrite)->trigger();
    EXPECT_EQ(Frame().bAutoWrite, 0);

    Action(cmd::kSaveWindowSizes)->trigger();
    Action(cmd::kFixFormView)->trigger();
    EXPECT_EQ(Frame().Sizes().bSaveWindowSizes, 0);
    EXPECT_EQ(Frame().Sizes().bFixFV, 0);

    Action(cmd::kTestData)->trigger();
    EXPECT_TRUE(Frame().Cycle().bTestData);
    EXPECT_TRUE(Action(cmd::kTestData)->isChecked());

    app_->ExitInstance();
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kSaveWindowSizes), 0);
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kFixFV), 0);
}

// Opens a log of three samples beside a live run. The review must show just those three, while the
// live history goes on growing.
TEST_F(ApplicationTest, ADataLogOpensInAReviewWindowWhileMonitoringGoesOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    // "Время\tТбак" in Windows-1251, then three samples.
    WriteFileBytes(path,
                   "Start: Tuesday, March 05, 2024 9:07:03\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1"
                   "\xE0\xEA\n0\t20.5\n1\t21.5\n2\t22.5\n");
    RunOptions options;
    options.monitor = true;
    Start(options);
    // Test data stands in for the dead device, so samples arrive without a unit.
    Action(cmd::kTestData)->trigger();
    RecordingDialogs dialogs;
    // Queued before the command is triggered, because the file dialog takes its answer from here.
    dialogs.answers << path;
    Action(cmd::kOpenDataLog)->trigger();
    ASSERT_EQ(dialogs.openDialogs.size(), 1);
    ReviewWindow* review = nullptr;
    // The window and its list come through the event loop, so both are looked for until they
    // exist; findChild gives null until then.
    ASSERT_TRUE(WaitFor([&] {
        review = Frame().findChild<ReviewWindow*>();
        return review && review->List() != nullptr;
    }));
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->List()->model()->rowCount(), 3);
    const std::size_t before = Doc().Samples.size();
    // Waits for at least two samples more: with 5 before, until there are 7. The review's row
    // count after that shows that they did not go into its list.
    EXPECT_TRUE(WaitFor([&] { return Doc().Samples.size() > before + 1; }));
    EXPECT_EQ(review->List()->model()->rowCount(), 3);
}

// The live window's report is of the data log written so far; without one
// open it says what it needs.
TEST_F(ApplicationTest, TheLiveRunsReportIsOfTheDataLogWrittenSoFar) {
    QTemporaryDir dir;
    RunOptions options;
    options.monitor = true;
    Start(options);
    Action(cmd::kTestData)->trigger();
    RecordingDialogs dialogs;
    // With no log open this must give one message and no save dialog.
    Action(cmd::kRunReport)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.saveDialogs.isEmpty());

    const QString log = dir.filePath(QStringLiteral("run.txt"));
    dialogs.answers << log;
    // Opening the file and writing to it are separate steps: the toggle opens the log, and the box
    // then turns the output on.
    Frame().findChild<LogControls*>()->ToggleLogFile();
    Frame().controlForm->LogOutputBox()->click();
    ASSERT_EQ(Doc().Log().bLogOutput, 1);
    // Waits for five line ends in the file itself, so the report is made from data already on disk
    // and not from an empty log.
    ASSERT_TRUE(WaitFor([&] { return FileBytes(log).count('\n') >= 5; }));
    const QString report = dir.filePath(QStringLiteral("report.html"));
    dialogs.answers << report;
    Action(cmd::kRunReport)->trigger();
    // Still the one message from before, so the second report went through without a complaint.
    EXPECT_EQ(dialogs.messages.size(), 1);
    const QString html = QString::fromUtf8(FileBytes(report));
    // The log is still open and has no stop line yet, which the report has to mention.
    EXPECT_TRUE(html.contains(QStringLiteral("без строки окончания записи")));
    EXPECT_TRUE(html.contains(QStringLiteral("run.txt")));
    // The picture is embedded in the page as data, so the report needs no second file.
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,")));
}

// Follows samples from the generator into the history and the list, and then through a reset that
// is answered with Yes.
TEST_F(ApplicationTest, TestDataWithMonitoringFillsHistoryAndListWithoutAUnit) {
    RunOptions options;
    options.monitor = true;
    Start(options);
    EXPECT_EQ(Doc().Monitoring().bMonitoring, 1);
    EXPECT_TRUE(Frame().controlForm->MonitoringBox()->isChecked());
    Action(cmd::kTestData)->trigger();
    ASSERT_TRUE(WaitFor([&] { return Doc().Samples.size() >= 2; }));
    // No event is handled between the wait and this line, so the two counts belong to the same
    // moment.
    EXPECT_EQ(Frame().measurementList->model()->rowCount(), static_cast<int>(Doc().Samples.size()));

    RecordingDialogs dialogs;  // answers "Сбросить N отсчётов?" with Yes
    Action(cmd::kResetData)->trigger();
    EXPECT_EQ(1, dialogs.questions.size());
    EXPECT_TRUE(Doc().Samples.empty());
    EXPECT_EQ(Frame().measurementList->model()->rowCount(), 0);
    // The dead device was never needed.
    EXPECT_TRUE(watcher_.Dialogs().isEmpty());
}

// Compares two pictures of the graph taken some samples apart. Counting pixels by kind avoids
// tying the test to exact places.
TEST_F(ApplicationTest, DemoGraphShowsTheGridAndGrowsWithEverySample) {
    RunOptions options;
    options.demo = true;
    options.monitor = true;
    Start(options);
    GraphView& view = *Frame().graphView;
    // Grid lines in the grid's green; ink is everything else drawn (the traces,
    // the current graph "Тбак" in black on top, the labels).
    const auto count = [](const QImage& picture) {
        std::pair<int, int> gridAndInk{0, 0};
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // The comparison adds 0 or 1. Opaque green counts as grid, and whatever is neither
                // green nor white counts as ink.
                gridAndInk.first += pixel == 0xFF00FF00u;
                gridAndInk.second += pixel != 0xFF00FF00u && pixel != 0xFFFFFFFFu;
            }
        }
        return gridAndInk;
    };
    ASSERT_TRUE(WaitFor([&] { return view.RememberedIndex() >= 2; }, std::chrono::seconds(20)));
    const std::int64_t seen = view.RememberedIndex();
    const auto before = count(view.Picture());
    // At least two new samples must have reached the view, so the trace has had time to become
    // longer.
    ASSERT_TRUE(
        WaitFor([&] { return view.RememberedIndex() > seen + 1; }, std::chrono::seconds(20)));
    const QImage picture = view.Picture();
    const auto after = count(picture);
    // One unbroken vertical grid line covers at most as many pixels as the picture is high, so a
    // larger count needs more than one such line.
    EXPECT_GT(after.first, picture.height());
    EXPECT_GT(after.second, before.second);
}

// Holds the start-up's message box open and shows that monitoring is already on and brings in a
// sample while the box is still up.
TEST_F(ApplicationTest, MonitorOptionPollsUnderTheActivationsMessage) {
    RunOptions options;
    options.demo = true;
    options.monitor = true;
    int monitoringAtOpen = -1;
    bool boxCheckedAtOpen = false;
    QElapsedTimer deadline;
    // Set before Start, because the box comes up during InitInstance. app_ is already assigned at
    // that point, so the lambdas may use it.
    watcher_.onOpen = [&] {
        monitoringAtOpen = app_->Doc()->Monitoring().bMonitoring;
        boxCheckedAtOpen = app_->Window()->controlForm->MonitoringBox()->isChecked();
        deadline.start();
    };
    // The empty store's "Нет в реестре" stays up until the unit has answered a poll.
    watcher_.holdOpen = [&] { return app_->Doc()->Samples.empty() && deadline.elapsed() < 15000; };
    Start(options);
    EXPECT_EQ(startTexts_, QStringList{NoRecord()});
    EXPECT_EQ(monitoringAtOpen, 1);
    EXPECT_TRUE(boxCheckedAtOpen);
    // The box was held for this: an empty history means that the time ran out with no answer from
    // the unit.
    EXPECT_FALSE(Doc().Samples.empty());
}

// The pane must keep the full text and offer the same text as its tool tip, however little of it
// fits on the screen.
TEST_F(ApplicationTest, AMessageTooLongForItsPaneShowsWholeOnHover) {
    Start();
    const QString text = QStringLiteral(
        "Ошибка связи с контроллером: /dev/ttyUSB0: драйвер не принял сохранённые настройки линии "
        "(BaudRate=9600, bParityCheck=0, ParityType=0, NumStopBits=1): полтора стоповых бита "
        "здесь не поддерживаются");
    Frame().controlForm->SetStatusMessage(text);
    EXPECT_EQ(Panes().MessageText(), text);
    EXPECT_EQ(Panes().Pane(0)->toolTip(), text);
}

// The state text returns when the focus enters the form from another pane, and a message is left
// alone when the focus only moves inside it.
TEST_F(ApplicationTest, FocusComingIntoTheFormPutsTheStateTextBack) {
    Start();
    // Focus changes are delivered only in an active window, so it is made active before the list's
    // focus is awaited.
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(WaitFor([&] { return Frame().measurementList->hasFocus(); }));
    Frame().controlForm->SetStatusMessage(QStringLiteral("Ошибка связи с контроллером"));
    ASSERT_EQ(Panes().MessageText(), QStringLiteral("Ошибка связи с контроллером"));

    Frame().controlForm->LimitEdit(0)->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(WaitFor([&] { return Panes().MessageText() == QStringLiteral("Неизвестно"); }));

    // Moving within the form is no new activation.
    Frame().controlForm->SetStatusMessage(QStringLiteral("Ошибка связи с контроллером"));
    // Goes from one limit field to the next, both inside the form, so the message set just before
    // must still be there.
    Frame().controlForm->LimitEdit(1)->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([&] { return Frame().controlForm->LimitEdit(1)->hasFocus(); }));
    EXPECT_EQ(Panes().MessageText(), QStringLiteral("Ошибка связи с контроллером"));
}

// Tries one byte less and one byte more than the valid 816, so a check for "at least" or "at most"
// would fail on one of them.
TEST_F(ApplicationTest, ColumnsOfAnotherSizeAreReportedOnceAndReplaced) {
    for (const int size : {815, 817}) {
        SCOPED_TRACE(size);
        Disk().WriteBinary(ks::kSection, ks::kColumns, QByteArray(size, '\x01'));
        Start();
        // An exact count of one: the table is reported once and not again by later readers during
        // the start.
        EXPECT_EQ(
            startTexts_.count(QStringLiteral("Sizeof ColStr in registry not equal current size")),
            1);
        // The bad block is replaced on disk too, so the next start has nothing to report.
        EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kColumns), ColumnTable::Defaults().Store());
        EXPECT_EQ(Frame().measurementList->model()->columnCount(), 8);
        app_->ExitInstance();
        app_.reset();
    }
}

// Damages the graph table by one byte and one colour by the value -1, and expects the defaults
// both in the window and in the store.
TEST_F(ApplicationTest, GraphsOfAnotherSizeAreReportedOnceAndReplaced) {
    Disk().WriteBinary(ks::kSection, ks::kGraphs, QByteArray(551, '\x01'));
    Disk().WriteInt(ks::kSection, "Color05", -1);
    Start();
    EXPECT_EQ(
        startTexts_.count(QStringLiteral("Sizeof GrafStr in registry not equal current size")), 1);
    EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kGraphs), GraphTable::Defaults().Store());
    EXPECT_EQ(Frame().graphTable, GraphTable::Defaults());
    EXPECT_EQ(Frame().colorTable, ColorTable::Defaults());
    EXPECT_EQ(Disk().ReadInt(ks::kSection, "Color05"), 16776960);
    // The activation copied the parameters' ranges into the graphs'.
    EXPECT_EQ(Doc().GraphView().dGraphMin[1], 0.0);
    EXPECT_EQ(Doc().GraphView().dGraphMax[1], 110.0);
    EXPECT_EQ(Doc().GraphView().dGraphMin[5], -110.0);
    // A damaged table leaves graph 0 current, unlike an empty store, where the test below finds
    // graph 1.
    EXPECT_EQ(Doc().GraphView().iCurGraph, 0);
}

// The graphs as shipped start with a temperature current and the newest
// samples in sight; graphs the operator stored start as they were stored.
TEST_F(ApplicationTest, AFirstStartShowsATemperatureFollowingTheNewestSample) {
    struct Case {
        const char* name;
        bool storeOwnGraphs;
        int current;
        const char* selected;
        int follows;
    };
    // The order matters: the first case needs the store still empty, and the second writes its
    // graphs only after that run has ended.
    const Case cases[] = {
        {"nothing stored", false, 1, "1:Тбак", 1},
        {"the operator's graphs", true, 0, "0:Время", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs on the empty store; its defaults are then replaced.
        if (c.storeOwnGraphs) {
            // One changed field makes the table differ from the shipped one, which is enough for
            // it to count as the operator's own.
            GraphTable own;
            own[6].Show = 0;
            SettingsStore store;
            ASSERT_TRUE(SaveGraphs(store, own));
        }
        Start();
        EXPECT_EQ(Doc().GraphView().iCurGraph, c.current);
        auto* selector = Frame().findChild<GraphSelector*>();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->currentText(), QString::fromUtf8(c.selected));
        // One expected value serves both flags: shipped graphs follow the newest sample and keep
        // the window's width, stored ones do neither.
        EXPECT_EQ(Doc().GraphView().bAutoScaleX, c.follows);
        EXPECT_EQ(Doc().GraphView().bKeepWidth, c.follows);
        EXPECT_EQ(Action(cmd::kAutoScaleX)->isChecked(), c.follows == 1);
        app_->ExitInstance();
        app_.reset();
    }
}

// Without a device chosen, or with the chosen one gone, the status bar says
// so and points to the port dialog and the demo, also after a failed poll.
TEST_F(ApplicationTest, WithoutAUnitTheStatusBarSaysWhereToChooseOne) {
    // Gives the last case a device that really opens, so the ordinary state text appears there
    // without any unit answering.
    Pty pty;
    ASSERT_TRUE(pty.Ok());
    struct Case {
        const char* name;
        QString stored;  // DeviceName; empty: none
        QString starts;  // what pane 0 starts with
    };
    // The case with nothing stored comes first, because a device name written by a later round
    // stays in the store.
    const Case cases[] = {
        {"none chosen",
         {},
         QStringLiteral(
             "Порт не выбран: «Установки» → «ComPort»; без блока — демо (korvel --demo)")},
        {"gone", "/nonexistent/ttyUSB4", QStringLiteral("Порт /nonexistent/ttyUSB4 не найден: ")},
        {"there", pty.Path(), QStringLiteral("Неизвестно")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.stored.isEmpty())
            Disk().WriteString(kr::kSection, kr::kDeviceName, c.stored);
        // The second argument keeps the dead device out, so the run takes the device from the
        // settings as an ordinary start does.
        Start({}, true);
        // Only the beginning is compared, since the message for a missing device goes on with a
        // reason after the colon.
        EXPECT_TRUE(Panes().MessageText().startsWith(c.starts))
            << Panes().MessageText().toStdString();
        if (c.stored.isEmpty()) {
            // A failed period names the missing choice, not a device nobody chose.
            Frame().controlForm->SetStatusMessage(
                QStringLiteral("Ошибка связи с контроллером: /dev/ttyS0: нет такого устройства"));
            // The part after the first colon, which named /dev/ttyS0, has been replaced by the
            // hint about choosing a port.
            EXPECT_EQ(Panes().MessageText(), "Ошибка связи с контроллером: " + c.starts);
        }
        app_->ExitInstance();
        app_.reset();
    }
}

// The wall clock is fixed while the timer runs in real time, so the clock pane can be compared
// exactly and the counter still moves.
TEST_F(ApplicationTest, TimerAdvancesTheCounterAndClockPanes) {
    platform_clock::SetFixed(QDateTime(QDate(2009, 12, 21), QTime(14, 5, 7)));
    Start();
    EXPECT_EQ(Frame().Timer().interval(), 1000);
    ASSERT_TRUE(WaitFor([&] { return Doc().Monitoring().iCurTime >= 2; }));
    // The counter is padded to six characters: 2 shows as five spaces and a 2. It cannot advance
    // between reading the pane and the document, as no events are handled here.
    EXPECT_EQ(Panes().PaneText(4), QString::asprintf("%6d", Doc().Monitoring().iCurTime));
    EXPECT_EQ(Panes().PaneText(4).size(), 6);
    EXPECT_EQ(Panes().PaneText(5), QStringLiteral("21.12.09 14:05:07"));
    EXPECT_EQ(Panes().PaneText(3), QStringLiteral("00:00:00"));
}

// A modal box runs its own event loop, and the timer has to go on counting inside it.
TEST_F(ApplicationTest, TimerKeepsTickingUnderAMessageBox) {
    Start();
    int atOpen = -1;
    QElapsedTimer deadline;
    // Notes the counter when the box opens; holdOpen then keeps the box up until two more ticks
    // have come or ten seconds have passed.
    watcher_.onOpen = [&] {
        atOpen = Doc().Monitoring().iCurTime;
        deadline.start();
    };
    watcher_.holdOpen = [&] {
        return Doc().Monitoring().iCurTime < atOpen + 2 && deadline.elapsed() < 10000;
    };
    ShowMessage(&Frame(), QStringLiteral("Модальное окно"));
    // The start value of -1 would still be here if the box had never opened, and the next
    // comparison would then prove nothing.
    ASSERT_GE(atOpen, 0);
    EXPECT_GE(Doc().Monitoring().iCurTime, atOpen + 2);
    EXPECT_EQ(Panes().PaneText(4), QString::asprintf("%6d", Doc().Monitoring().iCurTime));
    ASSERT_EQ(watcher_.Dialogs().size(), 1);
    EXPECT_EQ(watcher_.Dialogs()[0].caption, QStringLiteral("Korvel"));
    EXPECT_TRUE(watcher_.Dialogs()[0].okButton);
}

// With a dead device each question to the unit fails with one message, so the messages count the
// questions.
TEST_F(ApplicationTest, EveryMouseNotificationOnPaneOneAsksTheUnitOnce) {
    Start();
    QWidget* pane = Panes().Pane(1);
    const QPointF at(5, 5);
    auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        // The button is passed twice, as the one that caused the event and as the set of buttons
        // held down.
        QMouseEvent e(type, at, pane->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(pane, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonPress, Qt::RightButton);
    // A double click: its first press and the double click itself.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonPress, Qt::MiddleButton);
    // The questions are put by jobs of the window, so their messages are complete only when the
    // jobs have finished.
    ASSERT_TRUE(WaitForFrameJobs(Frame()));
    // Five events give four messages: left, right, and both halves of the double click; the middle
    // button asks nothing.
    EXPECT_EQ(watcher_.Texts(), QStringList(4, QStringLiteral("Error Write to block")));
    for (const auto& d : watcher_.Dialogs())
        EXPECT_EQ(d.caption, QStringLiteral("Korvel"));
    // The click on the icon pane changes nothing there.
    EXPECT_EQ(Panes().PaneIconId(1), 156);
}

TEST_F(ApplicationTest, AboutBoxShowsTheVersion) {
    Start();
    Action(cmd::kAbout)->trigger();
    ASSERT_EQ(watcher_.Dialogs().size(), 1);
    EXPECT_EQ(watcher_.Dialogs()[0].caption, QStringLiteral("About Korvel"));
    EXPECT_EQ(watcher_.Dialogs()[0].text, QStringLiteral("Korvel Version 1.0"));
    EXPECT_TRUE(watcher_.Dialogs()[0].okButton);
}

// Compares two ways of leaving: the form's button stores the settings record of 122 bytes, the
// menu command does not.
TEST_F(ApplicationTest, ExitButtonStoresTheSettingsRecordFileExitDoesNot) {
    Start();
    Frame().controlForm->ExitButton()->click();
    EXPECT_TRUE(WaitFor([&] { return !Frame().isVisible(); }));
    EXPECT_EQ(Disk().ReadBinary(ks::kSection, ks::kBlockCurSet).value_or(QByteArray()).size(), 122);
    app_->ExitInstance();
    app_.reset();

    // Removes the record stored by the first run, which would otherwise be found after the second.
    // The temporary QSettings writes its change when it is destroyed at the end of the statement,
    // before Start reads the file.
    QSettings(SettingsStore::DefaultFilePath(), QSettings::IniFormat).clear();
    Start();
    Action(cmd::kExit)->trigger();
    EXPECT_TRUE(WaitFor([&] { return !Frame().isVisible(); }));
    EXPECT_FALSE(Disk().ReadBinary(ks::kSection, ks::kBlockCurSet).has_value());
    // Window values are stored when the window closes, before the exit routine.
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kStrtWndWidth), Frame().width());
}

// Goes through three sizes: tall and fixed, short and fixed, then wider without the fixing, and
// checks which column takes up the change.
TEST_F(ApplicationTest, FixedFormColumnKeepsItsWidthWhileTheWindowChanges) {
    Start();
    ASSERT_TRUE(Resized(800, 600));
    EXPECT_TRUE(WaitFor([&] { return Frame().controlForm->width() == ExpectedFormWidth(); }))
        << Frame().controlForm->width() << " " << ExpectedFormWidth();
    EXPECT_EQ(Frame().Sizes().iStrtWndWidth, 800);
    EXPECT_EQ(Frame().Sizes().iStrtWndHeight, 600);

    // A short window gives the form 15 pixels more.
    ASSERT_TRUE(Resized(800, 420));
    ASSERT_LE(Frame().ClientSize().height(), 464);
    // 210 from the defaults plus the 15 of a short window.
    EXPECT_TRUE(WaitFor([&] { return Frame().controlForm->width() == 225; }))
        << Frame().controlForm->width();
    const int graphWidth = Frame().graphView->width();

    // Without the fixing the form column takes the change and the size stays.
    Action(cmd::kFixFormView)->trigger();
    ASSERT_TRUE(Resized(900, 420));
    // The window grew by 100 pixels and the form took all of them: 225 + 100 = 325, with the graph
    // as wide as before.
    EXPECT_TRUE(WaitFor([&] { return Frame().controlForm->width() == 325; }))
        << Frame().controlForm->width();
    EXPECT_EQ(Frame().graphView->width(), graphWidth);
    EXPECT_EQ(Frame().Sizes().iStrtWndWidth, 800);

    app_->ExitInstance();
    // The last size recorded was 800 by 420, set while the form was still fixed; the later 900 is
    // not stored.
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kStrtWndWidth), 800);
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kStrtWndHeight), 420);
}

// A maximised size must not replace the size remembered for the ordinary window, and recording
// must resume after it is restored.
TEST_F(ApplicationTest, MaximisedWindowKeepsTheStoredSize) {
    Start();
    ASSERT_TRUE(Resized(700, 500));
    Frame().showMaximized();
    // Waits for the state and for a changed size, because the two may arrive in separate events.
    ASSERT_TRUE(
        WaitFor([&] { return Frame().isMaximized() && Frame().size() != QSize(700, 500); }));
    EXPECT_EQ(Frame().Sizes().iStrtWndWidth, 700);
    EXPECT_EQ(Frame().Sizes().iStrtWndHeight, 500);
    Frame().showNormal();
    ASSERT_TRUE(WaitFor([&] { return !Frame().isMaximized(); }));
    ASSERT_TRUE(Resized(720, 510));
    EXPECT_EQ(Frame().Sizes().iStrtWndWidth, 720);
}

// Drives the splitter bars by keyboard and checks both endings: Escape restores the old sizes,
// Return keeps the new ones.
TEST_F(ApplicationTest, SplitMovesTheBarsWithArrowKeysAndEscapePutsThemBack) {
    Start();
    // The layout must have given the form column its width first, or the sizes saved below would
    // be of no use for comparing.
    ASSERT_TRUE(WaitFor([&] { return Frame().Columns()->sizes().value(1) > 0; }));
    const QList<int> columns = Frame().Columns()->sizes();
    const QList<int> rows = Frame().Rows()->sizes();
    // The keys go to the measurement list, a pane that has its own use for arrows, so this shows
    // that they move the bars while a split is under way.
    auto key = [&](int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(Frame().measurementList, &press);
    };
    Action(cmd::kSplit)->trigger();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    // Each key press moves a bar by 8 pixels, so two to the right make 16.
    EXPECT_EQ(Frame().Columns()->sizes().value(0), columns[0] + 16);
    EXPECT_EQ(Frame().Rows()->sizes().value(0), rows[0] + 8);
    key(Qt::Key_Escape);
    EXPECT_EQ(Frame().Columns()->sizes(), columns);
    EXPECT_EQ(Frame().Rows()->sizes(), rows);

    Action(cmd::kSplit)->trigger();
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    key(Qt::Key_Left);  // no longer moving
    // Only the first Left counts, giving 8 and not 16, since Return had ended the move before the
    // second.
    EXPECT_EQ(Frame().Columns()->sizes().value(0), columns[0] - 8);
}

TEST_F(ApplicationTest, NarrowFormValueHidesTheFormColumn) {
    // Only the store can ask for a form column under its minimum of 50 pixels.
    Disk().WriteInt(ks::kSection, ks::kFrmViewWidth, 30);
    Start();
    ASSERT_TRUE(Resized(640, 520));
    // A column hidden this way reports size 0, and the list and graph must still have room.
    EXPECT_TRUE(WaitFor([&] { return Frame().Columns()->sizes().value(1) == 0; }));
    EXPECT_GT(Frame().Columns()->sizes().value(0), 0);
}

// Calls the tick directly instead of waiting for seconds to pass, and reads the pane after each
// call.
TEST_F(ApplicationTest, TickStepsTheCountdownInPaneThree) {
    Start();
    EXPECT_EQ(Panes().PaneText(3), "00:00:00");
    Countdown& countdown = Frame().CountdownMenu().State();
    countdown.Start(0, 0, 3);
    QStringList panes;
    for (int i = 0; i < 4; ++i) {
        Frame().OnTimerTick();
        panes << Panes().PaneText(3);
    }
    // Three seconds are used up by the third tick, and the fourth stays at zero instead of going
    // below it. The pane showed zeros before the start too, so Expired is what tells an ended
    // countdown from an idle one.
    EXPECT_EQ(panes, (QStringList{"00:00:02", "00:00:01", "00:00:00", "00:00:00"}));
    EXPECT_TRUE(countdown.Expired());
}

}  // namespace

namespace {

// Stored values that would hurt: a window larger than the screen, a period
// that never polls, a file that is not settings at all.
TEST_F(ApplicationTest, AStoredWindowLargerThanTheScreenIsShownMaximisedWithinIt) {
    Disk().WriteInt(ks::kSection, ks::kStrtWndWidth, 100000);
    Disk().WriteInt(ks::kSection, ks::kStrtWndHeight, 100000);
    Start();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_TRUE(Frame().windowState() & Qt::WindowMaximized);
    EXPECT_LE(Frame().width(), screen.width());
    EXPECT_LE(Frame().height(), screen.height());
    // The remembered size is cut down as well, so the excessive number is not carried on to the
    // next start.
    EXPECT_LE(Frame().Sizes().iStrtWndWidth, screen.width());
}

// Stores the largest int as the period and expects the default back in three places: the message,
// the running state and the store.
TEST_F(ApplicationTest, AMonitoringPeriodOutOfRangeIsReplacedWithOneMessage) {
    Disk().WriteInt(ks::kSection, ks::kTimerPeriod, 2147483647);
    Start();
    ASSERT_EQ(startTexts_.filter(QStringLiteral("TimerPeriod=2147483647")).size(), 1)
        << startTexts_.join(" | ").toStdString();
    EXPECT_EQ(Doc().Monitoring().TimerPeriod, 1);
    EXPECT_EQ(Disk().ReadInt(ks::kSection, ks::kTimerPeriod), 1);
}

// Every stored number the window cannot show is replaced and named, all in
// one message with the monitoring's.
TEST_F(ApplicationTest, StoredSizesTheWindowCannotShowAreReplacedInTheOneMessage) {
    Disk().WriteInt(ks::kSection, ks::kFrmViewWidth, 2147483647);
    Disk().WriteInt(ks::kSection, ks::kMaxTime, -4);
    Disk().WriteInt(ks::kSection, ks::kTimerPeriod, 0);
    Start();
    // Picks out the messages by one of the three names; that message must then hold the other two,
    // which shows that they were not reported separately.
    const QStringList named = startTexts_.filter(QStringLiteral("iFrmViewWidth=2147483647"));
    ASSERT_EQ(named.size(), 1) << startTexts_.join(" | ").toStdString();
    EXPECT_TRUE(named[0].contains(QStringLiteral("iMaxTime=-4")));
    EXPECT_TRUE(named[0].contains(QStringLiteral("TimerPeriod=0")));
    EXPECT_EQ(Frame().Sizes().iFrmViewWidth, 210);
    ASSERT_TRUE(Resized(640, 520));
    // With the stored width taken as it was, the form would leave nothing for the list and graph;
    // over 100 pixels shows that the default is used.
    EXPECT_TRUE(WaitFor([&] { return Frame().Columns()->sizes().value(0) > 100; }));
}

// Writes bytes that are no settings file, and expects them to be moved aside under a new name
// while the application starts with defaults.
TEST_F(ApplicationTest, ASettingsFileThatIsNotSettingsIsSetAsideWithOneMessage) {
    const QString path = SettingsStore::DefaultFilePath();
    // The settings directory may not exist before a first start, and opening the file for writing
    // does not create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data begins with a zero byte, at which a plain string
    // literal would already end.
    file.write(QByteArray("\x00\x01\x02\xff binary junk\n[Settings\n", 25));
    file.close();
    Start();
    // The first start's "Нет в реестре" names the file as well.
    ASSERT_EQ(startTexts_.filter(path).size(), 2) << startTexts_.join(" | ").toStdString();
    EXPECT_TRUE(startTexts_.contains(NoRecord()));
    // Exactly one file set aside: the broken content is kept for the operator, and it is not set
    // aside twice.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                  .entryList({QStringLiteral("Korvel.conf.broken-*")})
                  .size(),
              1);
    EXPECT_EQ(Doc().Monitoring().TimerPeriod, 1);
}

// Goes through the three ways a reset can run: nothing to ask about, an answer of No, and an
// answer of Yes.
TEST_F(ApplicationTest, ResetDataAsksFirstWhenTheHistoryHoldsSamples) {
    Start();
    RecordingDialogs dialogs;
    Action(cmd::kResetData)->trigger();  // nothing to lose: nothing asked
    EXPECT_EQ(QStringList{}, dialogs.questions);

    ASSERT_TRUE(Doc().AppendSample(SomeSample(0)));
    ASSERT_TRUE(Doc().AppendSample(SomeSample(1)));
    // The answers are used in order: the first trigger gets No and leaves both samples, the second
    // gets Yes and clears them.
    dialogs.yesNoAnswers = {false, true};
    Action(cmd::kResetData)->trigger();
    EXPECT_EQ(QStringList{QStringLiteral("Сбросить 2 отсчётов?")}, dialogs.questions);
    EXPECT_EQ(2u, Doc().Samples.size());
    Action(cmd::kResetData)->trigger();
    EXPECT_EQ(0u, Doc().Samples.size());
    // The running time starts again with the history, so new samples count from zero.
    EXPECT_EQ(0, Doc().Monitoring().iCurTime);
}

// "Exit" (and Ctrl+Q) asks first while a log is open or a countdown runs, as
// "СбросДанных" does; leaving closes the log with its stop line.
TEST_F(ApplicationTest, ExitAsksFirstWhileALogIsOpenOrACountdownRuns) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.txt"));
    Start();
    RecordingDialogs dialogs;
    // The path for the log's file dialog, queued before the toggle asks for it.
    dialogs.answers << path;
    Frame().findChild<LogControls*>()->ToggleLogFile();
    ASSERT_EQ(Doc().Log().bLogOpen, 1);

    struct Case {
        bool countdown;
        bool leave;
        std::vector<const char*> told;
    };
    // The rounds build on each other: a refused exit leaves the log open and the countdown running
    // for the next one. Only the last round says Yes.
    const Case cases[] = {
        {false, false, {"Открыт лог файл", "Выйти из программы?"}},
        {true, false, {"Открыт лог файл", "обратный отсчёт", "Выйти из программы?"}},
        {true, true, {"обратный отсчёт"}},
    };
    for (const Case& c : cases) {
        // Started again at five minutes in each round that needs it, long enough not to run out
        // during the test.
        if (c.countdown)
            Frame().CountdownMenu().State().Start(0, 5, 0);
        dialogs.yesNoAnswers = {c.leave};
        Action(cmd::kExit)->trigger();
        ASSERT_FALSE(dialogs.questions.isEmpty());
        for (const char* text : c.told)
            EXPECT_TRUE(dialogs.questions.back().contains(QString::fromUtf8(text)))
                << text << ": " << dialogs.questions.back().toStdString();
        EXPECT_EQ(Frame().isVisible(), !c.leave);
    }
    // One question a round, even where both the log and the countdown are reasons to ask.
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.questions[0].contains(path));
    EXPECT_TRUE(WaitFor([&] { return !Frame().isVisible(); }));
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    ASSERT_GE(lines.size(), 4);
    // The file ends with the stop line and an empty line. Splitting "Stop: x\n\n" at the line ends
    // gives the line and two empty pieces, so it is the third from the end.
    EXPECT_TRUE(lines[lines.size() - 3].startsWith("Stop: "));
    EXPECT_TRUE(FileBytes(path).endsWith("\n\n"));
}

// Six panes must have six different tips; the words looked for in two of them show that the tips
// are on the right panes.
TEST_F(ApplicationTest, EveryStatusPaneSaysWhatItShows) {
    Start();
    QStringList tips;
    for (int pane = 0; pane < 6; ++pane) {
        const QString tip = Panes().Pane(pane)->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << pane;
        EXPECT_FALSE(tips.contains(tip)) << pane;
        tips << tip;
    }
    EXPECT_TRUE(tips[1].contains(QStringLiteral("останов")));
    EXPECT_TRUE(tips[3].contains(QStringLiteral("Таймер")));
}

// Checks that each menu can be opened with a Latin letter, either by its own mnemonic or by a
// window shortcut added for it.
TEST_F(ApplicationTest, KeysQuitShowAboutAndReachEveryMenuWithALatinLetter) {
    Start();
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Q), Action(cmd::kExit)->shortcut());
    EXPECT_EQ(QKeySequence(Qt::Key_F1), Action(cmd::kAbout)->shortcut());

    QList<QKeySequence> windowKeys;
    const auto shortcuts = Frame().findChildren<QShortcut*>();
    for (const QShortcut* shortcut : shortcuts)
        windowKeys << shortcut->key();
    QMenuBar* bar = Frame().menuBar();
    for (QAction* item : bar->actions()) {
        SCOPED_TRACE(item->text().toStdString());
        const QString text = item->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // An item without a mark, such as "Test", gives a null character here; it is no letter, so
        // the item needs a shortcut as well.
        const QChar own = amp >= 0 ? text.at(amp + 1) : QChar();
        const char latin = MenuKeys::LatinKeyOf(text);
        if (own.isLetter() && own.unicode() < 128) {
            EXPECT_EQ(0, latin);  // the mnemonic is Latin already
            continue;
        }
        ASSERT_NE(0, latin);
        // Qt's key codes for A to Z equal the capitals' character codes, so the letter can be cast
        // to a key.
        EXPECT_TRUE(windowKeys.contains(QKeySequence(Qt::ALT | static_cast<Qt::Key>(latin))));
    }
    // Alt+S opens "&Установки".
    for (QShortcut* shortcut : shortcuts) {
        if (shortcut->key() == QKeySequence(Qt::ALT | Qt::Key_S))
            emit shortcut->activated();
    }
    ASSERT_NE(nullptr, bar->activeAction());
    EXPECT_EQ(QStringLiteral("&Установки"), bar->activeAction()->text());
}

}  // namespace

namespace {

// F6: the focus to the next pane.
void FocusPaneByKey() {
    // A real key press reaches a widget first as ShortcutOverride and then as KeyPress, so both
    // are sent. Some widget must have the focus when this is called.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_F6, Qt::NoModifier);
    QWidget* at = QApplication::focusWidget();
    QApplication::sendEvent(at, &press);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(at, &key);
}

// Sends Tab to the widget with the focus and returns the one that has it afterwards, or null when
// none had it.
QWidget* PressTab(bool back = false) {
    QWidget* at = QApplication::focusWidget();
    if (at == nullptr)
        return nullptr;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier set.
    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    return QApplication::focusWidget();
}

// Tab walks the panes and the form's controls, each once, and comes round;
// the list is one stop, not a walk through its cells, and its cursor comes
// to the newest row rather than the first.
TEST_F(ApplicationTest, TabWalksThePanesAndEveryControlOfTheForm) {
    Start();
    Frame().activateWindow();
    // Thirty samples give rows 0 to 29, which makes the newest row easy to tell from the first.
    for (int t = 0; t < 30; ++t)
        Frame().Doc().AppendSample(SomeSample(t));
    Frame().graphView->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Frame().graphView; }));

    QList<QWidget*> walked{Frame().graphView};
    // Ends when the focus is back at the graph; the bound of 200 stops a walk that never returns
    // there.
    for (int i = 0; i < 200; ++i) {
        QWidget* next = PressTab();
        ASSERT_NE(next, nullptr);
        if (next == Frame().graphView)
            break;
        // A widget met twice before the graph would mean a smaller circle inside the walk, from
        // which the remaining controls could not be reached.
        EXPECT_FALSE(walked.contains(next))
            << next->metaObject()->className() << " " << next->accessibleName().toStdString();
        walked << next;
    }
    EXPECT_TRUE(walked.contains(Frame().measurementList));
    EXPECT_EQ(Frame().measurementList->currentIndex().row(), 29);
    // Every control of the form that can take the focus is on the way.
    for (QWidget* control : Frame().controlForm->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QComboBox*>(control) ||
                               qobject_cast<QLineEdit*>(control);
        // Hidden and disabled controls cannot take the focus, and the parts inside a combo box
        // belong to the box, which is one stop.
        if (!isControl || !control->isVisibleTo(Frame().controlForm) || !control->isEnabled() ||
            control->parentWidget()->inherits("QComboBox"))
            continue;
        EXPECT_TRUE(walked.contains(control)) << control->metaObject()->className() << " \""
                                              << AccessibleNameOf(control).toStdString() << "\"";
    }
    // The pane with the focus shows a frame; the others none.
    const auto framed = [](QWidget* pane) {
        // Searches the direct children only, so a frame deeper inside a pane is not taken for the
        // pane's own.
        const auto frames = pane->findChildren<PaneFocusFrame*>(Qt::FindDirectChildrenOnly);
        return frames.size() == 1 && frames.front()->isVisible();
    };
    Frame().graphView->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(framed(Frame().graphView));
    EXPECT_FALSE(framed(Frame().measurementList));
    PressTab();
    EXPECT_FALSE(framed(Frame().graphView));
    EXPECT_TRUE(framed(Frame().measurementList));
    // F6 goes on from the list to the form, where the focus must land on a named control and not
    // on the form itself.
    FocusPaneByKey();
    EXPECT_TRUE(framed(Frame().controlForm));
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("Режим бака"));

    // New samples leave the cursor and the newest row in view.
    Frame().measurementList->setFocus(Qt::TabFocusReason);
    Frame().Doc().AppendSample(SomeSample(30));
    // The new sample is row 30, but the cursor stays on 29: it goes to the newest row when the
    // list is entered, not with each sample.
    EXPECT_EQ(Frame().measurementList->currentIndex().row(), 29);
    // Shift+Tab goes back the same way.
    EXPECT_EQ(PressTab(true), walked[walked.indexOf(Frame().measurementList) - 1]);
}

}  // namespace

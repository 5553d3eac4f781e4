// The "Установки программы" sheet on a main window, as the operator uses it.
#include "app/AppCommands.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/ProgramSettingsController.h"
#include "graphview/GraphViewState.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/settings/ColorSwatch.h"
#include "ui/settings/ProgramSheet.h"
#include "ui/settings/SettingsPage.h"
#include "ui/views/GraphSelector.h"
#include "ui/views/GraphView.h"
#include "ui/views/MeasurementList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace k = keys::settings;

// The window needs an AppCommands to be built, but no test here opens a document or the about box,
// so both commands do nothing.
class NoAppCommands : public AppCommands {
public:
    void OnAppAbout(QWidget*) override {}
    void OpenDocumentFile(const QString&) override {}
};

// Searches all descendants of `root` and returns the first one of type T with this accessible
// name. Pass a page rather than the sheet, because "Применить" exists on several pages. Without a
// match it records a failure but does not end the test, and returns null; a test that must stop
// there checks the pointer itself.
template <typename T>
T* Named(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name)
            return widget;
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
}

// The captions in tab order, so that one comparison checks both the names and their places.
QStringList TabTexts(const SettingsSheet& sheet) {
    QStringList texts;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        texts << sheet.Tabs()->tabText(i);
    return texts;
}

// Owns a main window with all it is built on. The order of the members matters: doc and port take
// the store, link takes the port, and the window takes all of them, so each must be declared after
// what it uses.
class ProgramSettings : public testing::Test {
protected:
    void SetUp() override {
        frame = std::make_unique<MainWindow>(app, store, doc, port, link);
        // The controller is found among the window's children and not owned here, so the pointer
        // is good only as long as `frame` is.
        controller = frame->findChild<ProgramSettingsController*>();
        ASSERT_NE(controller, nullptr);
    }
    // The window goes first, while the store, document, port and link it was given still exist.
    void TearDown() override { frame.reset(); }

    // The sheet as the menu item builds it, shown without its own loop.
    std::unique_ptr<SettingsSheet> Shown() {
        // show() returns at once, unlike a modal loop, so the test can go on working the controls
        // from its own code.
        auto sheet = controller->BuildSheet();
        sheet->show();
        return sheet;
    }
    // The index is the tab's place: 0 common parameters, 1 columns, 2 graphs, 3 log file, 4 marks,
    // 5 remote access.
    QWidget* Page(SettingsSheet& sheet, int index) { return sheet.Tabs()->widget(index); }

    // Collects the texts of messages and gives out prepared answers, so no real dialog waits for
    // an operator.
    RecordingDialogs dialogs;
    NoAppCommands app;
    SettingsStore store;
    Document doc{store};
    Rs232Port port{store};
    BlockLink link{port};
    std::unique_ptr<MainWindow> frame;
    ProgramSettingsController* controller = nullptr;
};

// The one test that goes through the menu item, whose sheet is modal: trigger() comes back only
// after the sheet is closed. What there is to see is therefore gathered by a timer callback while
// the sheet is open and checked afterwards.
TEST_F(ProgramSettings, TheMenuItemOpensTheSheetOnItsFirstPageWithCloseAsItsOnlyButton) {
    QAction* item = frame->Menu().Action(cmd::kProgramSettings);
    ASSERT_TRUE(item->isEnabled());
    QStringList tabs;
    QStringList buttons;
    // No tab has index -1, so a callback that never got this far cannot pass for the first page.
    int current = -1;
    QString caption;
    bool seen = false;
    bool tabsFit = false;
    // Queued before trigger() and run by the loop the sheet opens. A failing ASSERT in here leaves
    // only the lambda; `seen` then stays false and stops the test itself below.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor(
            [] { return qobject_cast<SettingsSheet*>(QApplication::activeModalWidget()); }));
        auto* sheet = qobject_cast<SettingsSheet*>(QApplication::activeModalWidget());
        seen = true;
        caption = sheet->windowTitle();
        tabs = TabTexts(*sheet);
        current = sheet->Tabs()->currentIndex();
        // Every tab in sight, none behind the tab bar's scroll arrows.
        tabsFit = sheet->Tabs()->tabBar()->width() >= sheet->Tabs()->tabBar()->sizeHint().width();
        // The sheet's own buttons: those outside its pages.
        for (QPushButton* b : sheet->findChildren<QPushButton*>()) {
            // A button directly on a page or in a group box belongs to that page. Whatever is left
            // belongs to the sheet, and that should be "Закрыть" alone.
            if (!qobject_cast<SettingsPage*>(b->parentWidget()) &&
                !b->parentWidget()->inherits("QGroupBox"))
                buttons << b->text();
        }
        // The opening page was already read into `current`, so moving to another page does not
        // disturb that check; closing then starts from a page other than the first.
        sheet->Tabs()->setCurrentIndex(2);
        sheet->CloseButton()->click();
    });
    item->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, "Установки программы");
    EXPECT_TRUE(tabsFit);
    EXPECT_EQ(tabs, (QStringList{"Общие параметры", "Колонки", "Графики", "ЛогФайл", "Отметки",
                                 "Удалённый доступ"}));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(buttons, QStringList{"Закрыть"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Tries the three ways out of a page with a bad field: another tab, the close button and apply.
// Each one is refused with a message of its own.
TEST_F(ProgramSettings, AnInvalidFieldKeepsTheOperatorOnItsPageAndNothingIsApplied) {
    auto sheet = Shown();
    QWidget* common = Page(*sheet, 0);
    QLineEdit* period = Named<QLineEdit>(common, "Период мониторинга (сек)");
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->text(), "1");
    // Just below the lower end of the allowed range, 1 to 256.
    period->setText("0");

    sheet->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
    EXPECT_EQ(dialogs.messages, QStringList{"Please enter an integer between 1 and 256."});
    // A window that is not active has no widget with real keyboard focus. The sheet's own
    // focusWidget() still remembers which field was given it, so any of the three counts.
    EXPECT_TRUE(period->hasFocus() || QApplication::focusWidget() == period ||
                sheet->focusWidget() == period);

    sheet->CloseButton()->click();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(dialogs.messages.size(), 2);

    QLineEdit* retries = Named<QLineEdit>(common, "Число повторов при ошибке связи");
    period->setText("2");
    retries->setText("abc");
    // The period, 2, is valid by now, yet it is not applied either: one bad field holds back the
    // whole page, as the document's period of 1 shows below. Text that is no number gets the
    // message without a range.
    Named<QPushButton>(common, "Применить")->click();
    EXPECT_EQ(dialogs.messages.last(), "Please enter an integer.");
    EXPECT_EQ(sheet->focusWidget(), retries);
    EXPECT_EQ(doc.Monitoring().TimerPeriod, 1);

    // Valid but not applied: closing drops it.
    retries->setText("5");
    sheet->CloseButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    // Both fields were valid at closing (2 and 5), but the document keeps 1 and 3 and the store
    // keeps 1, since "Применить" was never accepted.
    EXPECT_EQ(doc.Monitoring().TimerPeriod, 1);
    EXPECT_EQ(doc.Monitoring().MonRetryNum, 3);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 1);
}

// Keeps the two buttons apart: "Применить" changes the running document, "Запомнить" also writes
// the store.
TEST_F(ProgramSettings, CommonParametersApplyAndRemember) {
    auto sheet = Shown();
    QWidget* common = Page(*sheet, 0);
    // Puts monitoring in the middle of a pause with no retries left, so that a restart of the
    // countdowns can be seen. After the apply they hold the full values again: 3 retries and the
    // new pause of 20, not the remaining 4.
    doc.Monitoring().iRetryLeft = 0;
    doc.Monitoring().iPauseLeft = 4;
    Named<QLineEdit>(common, "Период мониторинга (сек)")->setText("2");
    Named<QLineEdit>(common, "Пауза между попытками связи (сек)")->setText("20");
    Named<QPushButton>(common, "Применить")->click();
    EXPECT_EQ(doc.Monitoring().TimerPeriod, 2);
    EXPECT_EQ(doc.Monitoring().iRetryLeft, 3);
    EXPECT_EQ(doc.Monitoring().iPauseLeft, 20);
    // Still the old period: applying alone does not reach the store.
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 1);
    Named<QPushButton>(common, "Запомнить")->click();
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 2);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMonRetryPauseNum), 20);

    // Enter in a field applies the page; the sheet stays open.
    QLineEdit* period = Named<QLineEdit>(common, "Период мониторинга (сек)");
    period->setText("3");
    period->setFocus();
    // The key press goes straight to the field, so it arrives even when the window is not the
    // active one. The document then has 3 and the store still 2, which shows that Enter applies
    // without remembering.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(period, &enter);
    EXPECT_EQ(doc.Monitoring().TimerPeriod, 3);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(store.ReadInt(k::kSection, k::kTimerPeriod), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The new title has to show in three places after one apply: the list's header, the window's
// column table and the page's own combo box.
TEST_F(ProgramSettings, ANewColumnTitleHeadsTheListAtOnce) {
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(1);
    QWidget* columns = Page(*sheet, 1);
    QLineEdit* title = Named<QLineEdit>(columns, "Новое название кол.");
    // The page opens on column 0, so this is the title of the time column.
    EXPECT_EQ(title->text(), "Время");
    title->setText("Секунды");
    Named<QPushButton>(columns, "Применить")->click();
    EXPECT_EQ(frame->measurementList->model()->headerData(0, Qt::Horizontal).toString(), "Секунды");
    EXPECT_EQ(frame->columnTable[0].Name, "Секунды");
    EXPECT_EQ(Named<QComboBox>(columns, "Название колонки")->currentText(), "Секунды");

    // A character the stored record cannot hold: refused, the operator stays.
    title->setText("Время ✓");
    sheet->Tabs()->setCurrentIndex(2);
    // The step to tab 2 is taken back. The rejected title stays out of the column table, which
    // keeps the one applied before.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("Windows-1251"));
    EXPECT_EQ(frame->columnTable[0].Name, "Секунды");
}

// Both pages edit the same parameter table. The graphs page is visited first and applied last, so
// if it wrote its whole early copy back, the log choices made in between would be lost.
TEST_F(ProgramSettings, GraphRangesAndLogChoicesMadeOnTheirPagesBothStand) {
    auto sheet = Shown();
    // The graphs page has taken its copy of the parameter table by now.
    sheet->Tabs()->setCurrentIndex(2);
    sheet->Tabs()->setCurrentIndex(3);
    QListWidget* list =
        Named<QListWidget>(Page(*sheet, 3), "Выберите имена параметров для вывода в лог файл");
    // A row is the parameter's index in the table: row 1 is paramTable[1] and row 12 is
    // paramTable[12].
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(1)->text(), "Тбак");
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(12)->setCheckState(Qt::Checked);
    Named<QPushButton>(Page(*sheet, 3), "Применить")->click();
    EXPECT_EQ(frame->paramTable[1].Log, 0);

    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    // Graph 1 shows parameter 1, the one whose log flag was just cleared, so both pages have now
    // changed the same table entry.
    Named<QComboBox>(graphs, "Номер графика")->setCurrentIndex(1);
    QLineEdit* yMax = Named<QLineEdit>(graphs, "Максимальное значение (Ymax)");
    // The number is padded on the left to seven characters, hence the leading space.
    EXPECT_EQ(yMax->text(), " 110.00");
    yMax->setText("120");
    Named<QPushButton>(graphs, "Применить")->click();

    // One entry now carries the work of both pages: Max 120 from the graphs page and Log 0 from
    // the log page.
    EXPECT_EQ(frame->paramTable[1].Max, 120);
    EXPECT_EQ(frame->paramTable[1].Log, 0);
    EXPECT_EQ(frame->paramTable[12].Log, 1);
    EXPECT_EQ(doc.GraphView().dGraphMax[1], 120);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A row of the selector is not a graph number once a graph is hidden. With graph 0 gone, row 0
// holds graph 1: currentIndex() is 0 while iCurGraph is 1.
TEST_F(ProgramSettings, HidingGraphZeroStartsTheSelectorWithGraphOne) {
    GraphSelector* selector = frame->Selector();
    ASSERT_EQ(selector->itemText(0), "0:Время");
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    // The page opens on graph 0, so the check box hides that one.
    Named<QCheckBox>(graphs, "Выводить график")->setChecked(false);
    Named<QPushButton>(graphs, "Применить")->click();
    EXPECT_EQ(selector->itemText(0), "1:Тбак");
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(doc.GraphView().iCurGraph, 1);
    EXPECT_EQ(selector->count(), 7);
}

// Applying changes the selector's entries, and the choice must survive it: the renamed row 0 shows
// the new text while graph 3 stays current.
TEST_F(ProgramSettings, ApplyOnTheGraphsPageKeepsTheCurrentGraph) {
    GraphSelector* selector = frame->Selector();
    selector->setCurrentIndex(3);  // "3:Ткол", as the operator chooses it
    ASSERT_EQ(doc.GraphView().iCurGraph, 3);
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    Named<QLineEdit>(graphs, "Название графика")->setText("Секунды");
    Named<QPushButton>(graphs, "Применить")->click();
    EXPECT_EQ(selector->itemText(0), "0:Секунды");
    EXPECT_EQ(selector->currentText(), "3:Ткол");
    EXPECT_EQ(doc.GraphView().iCurGraph, 3);
}

// The field that would leave the view empty is named and gets the focus back.
TEST_F(ProgramSettings, TheGraphsPageRefusesAnEmptyTimeAxisOrRange) {
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    QLineEdit* maxTime = Named<QLineEdit>(graphs, "Максимальное значение времени (Xmax)");
    QLineEdit* yMax = Named<QLineEdit>(graphs, "Максимальное значение (Ymax)");
    QLineEdit* yMin = Named<QLineEdit>(graphs, "Минимальное значение (Ymin)");
    // Named() may return null, and the three fields are used all through the test, so it stops
    // here if one is missing.
    ASSERT_TRUE(maxTime && yMax && yMin);
    const int before = doc.GraphView().iMaxTime;

    maxTime->setText("0");
    Named<QPushButton>(graphs, "Применить")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.last().contains(u"«Xmax»"))
        << dialogs.messages.last().toStdString();
    EXPECT_EQ(sheet->focusWidget(), maxTime);
    EXPECT_EQ(doc.GraphView().iMaxTime, before);

    // The time is right now, but Ymax 10 lies below Ymin 20. The page is refused again, and the
    // valid 600 is held back with it.
    maxTime->setText("600");
    yMax->setText("10");
    yMin->setText("20");
    Named<QPushButton>(graphs, "Применить")->click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages.last().contains(u"«Ymax»"))
        << dialogs.messages.last().toStdString();
    EXPECT_EQ(sheet->focusWidget(), yMax);
    EXPECT_EQ(doc.GraphView().iMaxTime, before);

    // With 30 above 20 all the fields pass. The count of messages stays at 2, and the 600 entered
    // earlier reaches the document at last.
    yMax->setText("30");
    Named<QPushButton>(graphs, "Применить")->click();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(doc.GraphView().iMaxTime, 600);
}

// Ymax belongs to the parameter, not to one graph. Changing it through graph 1 must also reset
// graph 4, which shows the same parameter, and leave the zoom of the other ten alone.
TEST_F(ProgramSettings, ANewYmaxGivesEveryGraphOfItsParameterItsWholeRangeBack) {
    // Set before the sheet is built, so the page already works with two graphs of parameter 1.
    frame->graphTable[4].Param = 1;  // a second graph of "Тбак"
    const ScrollState zoomed{0, 1000, 100, 300};
    // The same zoom for every graph: after the apply, a difference from `zoomed` marks a graph
    // that was reset, and equality one left untouched.
    doc.GraphView().GraphVScroll.fill(zoomed);
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    Named<QComboBox>(graphs, "Номер графика")->setCurrentIndex(1);
    Named<QLineEdit>(graphs, "Максимальное значение (Ymax)")->setText("120");
    Named<QPushButton>(graphs, "Применить")->click();
    for (int j = 0; j < 12; ++j) {
        SCOPED_TRACE(j);
        const ScrollState& state = doc.GraphView().GraphVScroll[static_cast<std::size_t>(j)];
        if (j == 1 || j == 4) {
            EXPECT_EQ(doc.GraphView().dGraphMin[j], 0);
            EXPECT_EQ(doc.GraphView().dGraphMax[j], 120);
            // A page as long as the range: all of it in view.
            EXPECT_NE(state, zoomed);
            EXPECT_EQ(state.nPage, state.nMax);
            EXPECT_EQ(state.nPos, state.nMin);
        } else {
            // Graphs of other parameters keep the operator's zoom.
            EXPECT_EQ(state, zoomed);
        }
    }
}

TEST_F(ProgramSettings, NamesAndColoursReachTheSelectorOnApply) {
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    Named<QLineEdit>(graphs, "Название графика")->setText("Секунды");
    // The answer the next colour dialog will give; it has to be queued before the click that opens
    // the dialog.
    dialogs.colorAnswers << QColor(200, 100, 0);
    Named<ColorSwatch>(graphs, "Грф. 0")->click();
    Named<QPushButton>(graphs, "Применить")->click();
    GraphSelector* selector = frame->Selector();
    EXPECT_EQ(selector->itemText(0), "0:Секунды");
    // The icon is drawn at 9 by 8 pixels and read at (4, 4), in its middle, where a frame around
    // the square would not be met.
    const QImage square = selector->itemIcon(0).pixmap(QSize(9, 8)).toImage();
    EXPECT_EQ(QColor(square.pixel(4, 4)), QColor(200, 100, 0));
    EXPECT_EQ(Named<QComboBox>(graphs, "Номер графика")->itemText(0), "0: Секунды");
}

// Follows a colour through its three stages: first only in the swatch, after "Запомнить" in the
// window's table, and then in a new window built on the same store.
TEST_F(ProgramSettings, ColoursAndNamesChosenOnTheGraphsPageAreRememberedForTheNextStart) {
    auto sheet = Shown();
    sheet->Tabs()->setCurrentIndex(2);
    QWidget* graphs = Page(*sheet, 2);
    // Answers are used up in order: a colour for "Грф. 3", then an invalid QColor, which is how a
    // cancelled colour dialog answers, for "Сетка".
    dialogs.colorAnswers << QColor(10, 20, 30) << QColor();
    Named<ColorSwatch>(graphs, "Грф. 3")->click();
    Named<ColorSwatch>(graphs, "Сетка")->click();  // cancelled
    EXPECT_EQ(dialogs.colorDialogs, 2);
    EXPECT_EQ(Named<ColorSwatch>(graphs, "Грф. 3")->Color(), QColor(10, 20, 30));
    // Choosing a colour changes the swatch alone; the window's table still has the default.
    EXPECT_EQ(frame->colorTable[3], ColorTable()[3]);

    Named<QCheckBox>(graphs, "Выводить график")->setChecked(false);
    // Ten characters over the field's limit of 30, so that the cut shows after the restart.
    Named<QLineEdit>(graphs, "Название графика")->setText(QString(40, QChar(u'Ж')));
    Named<QPushButton>(graphs, "Запомнить")->click();
    // Red takes the lowest byte, then green, then blue: 10 + 256 * 20 + 65536 * 30 = 1971210.
    EXPECT_EQ(frame->colorTable[3], 10u + 256u * 20u + 65536u * 30u);
    // The entry after the twelve graph colours, 0 to 11; the cancelled dialog left it at its
    // default.
    EXPECT_EQ(frame->colorTable[12], ColorTable()[12]);
    EXPECT_EQ(frame->graphTable[0].Show, 0);

    // The sheet goes before the window it was built on, and the old window before the new one,
    // which can then take its values only from what outlived both.
    sheet.reset();
    frame.reset();
    MainWindow next(app, store, doc, port, link);
    EXPECT_EQ(next.colorTable[3], 10u + 256u * 20u + 65536u * 30u);
    EXPECT_EQ(next.graphTable[0].Show, 0);
    // The page takes at most 30 characters.
    EXPECT_EQ(next.graphTable[0].Name, QString(30, QChar(u'Ж')));
}

// The tests above find controls by accessible name, and so do screen readers. This one goes
// through all the pages, requires a name on every control the operator works, and then looks for
// the expected names among those found.
TEST_F(ProgramSettings, EveryControlHasTheNameOfItsLabel) {
    auto sheet = Shown();
    QStringList names;
    for (int i = 0; i < sheet->Tabs()->count(); ++i) {
        QWidget* page = Page(*sheet, i);
        EXPECT_EQ(page->accessibleName(), sheet->Tabs()->tabText(i));
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Check boxes count as QAbstractButton, so they need no test of their own.
            const bool operated =
                qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                qobject_cast<QComboBox*>(control) || qobject_cast<QListWidget*>(control);
            // The combo boxes' own inner widgets are theirs.
            if (!operated || qobject_cast<QComboBox*>(control->parentWidget()))
                continue;
            EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
            names << control->accessibleName();
        }
    }
    // The names of all pages are gathered in one list, so this checks that each label exists, not
    // which page it is on.
    for (const char* name : {"Число повторов при ошибке связи",
                             "Пауза между попытками связи (сек)",
                             "Период мониторинга (сек)",
                             "Название колонки",
                             "Выводимый параметр",
                             "Новое название кол.",
                             "Ширина кол",
                             "Показывать колонку",
                             "Формат вывода",
                             "Рекомендуемый формат",
                             "Номер графика",
                             "Выводить график",
                             "Название графика",
                             "Максимальное значение времени (Xmax)",
                             "Параметр",
                             "Максимальное значение (Ymax)",
                             "Минимальное значение (Ymin)",
                             "Грф. 0",
                             "Грф. 11",
                             "Сетка",
                             "Текст",
                             "ВыбрМ",
                             "НеВыбМ",
                             "Рез.",
                             "Выберите имена параметров для вывода в лог файл",
                             "Запомнить",
                             "Применить"})
        EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace

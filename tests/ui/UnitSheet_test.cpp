// "Установки контроллера" as the operator sees it: the sheet, the pages'
// controls and names, the modified frame, and what the buttons do with the
// document and the (simulated) unit.
#include "ui/settings/UnitSheet.h"
#include "engine/DirectJobRunner.h"
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/form/ApplyFrame.h"
#include "ui/settings/PageControls.h"
#include "ui/settings/ReservePage.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Messages = QStringList;

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// Runs each job at once, noting whether the wait cursor was up for it.
class CursorWatchingRunner : public UnitJobRunner {
public:
    // Jobs run to their end inside Run(), so a test can check the document, the messages and the
    // unit directly after a click.
    explicit CursorWatchingRunner(BlockLink& link) : direct_(link) {}
    void Run(UnitJob job) override {
        // Noted before the job runs, so the vector keeps the order in which the jobs were handed
        // over.
        cursors.push_back(job.waitCursor);
        // The gate, not the page, shows the cursor.
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        direct_.Run(std::move(job));
    }
    bool Busy() const override { return direct_.Busy(); }

    std::vector<bool> cursors;

private:
    DirectJobRunner direct_;
};

class SheetTest : public testing::Test {
protected:
    // The body runs after the members are built, so the sheet already exists here. The result of
    // StartPty() is only stored, because a fatal assertion cannot be used in a constructor; tests
    // that need the unit begin with ASSERT_TRUE(started).
    SheetTest() {
        started = sim.StartPty();
        port.DeviceOverride = sim.DevicePath();
        sim.Control("freeze on");
        sheet.show();
    }

    // Looks on the current tab unless a page is given, and returns the first control of that name,
    // visible or not. A miss is recorded as a failure and gives nullptr, which Click and Type then
    // dereference, so a wrong name ends the run there.
    template <typename T>
    T* Find(const QString& name, QWidget* page = nullptr) {
        QWidget* in = page ? page : sheet.Tabs()->currentWidget();
        for (T* w : in->findChildren<T*>()) {
            if (w->accessibleName() == page_controls::OneLine(name))
                return w;
        }
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }
    QWidget* Page(int index) { return sheet.Tabs()->widget(index); }
    void Open(int index) { sheet.Tabs()->setCurrentIndex(index); }
    void Click(const QString& name, QWidget* page = nullptr) {
        Find<QPushButton>(name, page)->click();
    }
    // Selecting first makes the insert replace the old text: 50 typed into a field showing 10 must
    // not become a mix of both. The field is looked up on the current tab only, so Open() the page
    // first.
    void Type(const QString& name, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(name);
        edit->selectAll();
        edit->insert(text);  // as typed: counts as an operator's edit
    }
    // Follows the current tab, so after Open() it gives another page's frame.
    ApplyFrame* Status() { return sheet.Tabs()->currentWidget()->findChild<ApplyFrame*>(); }

    SettingsStore store;
    Document doc{store};
    SimUnit sim{Quiet()};
    bool started = false;
    Rs232Port port{store};
    BlockLink link{port};
    CursorWatchingRunner jobs{link};
    // The sheet reads these flags through callbacks at the time it needs them, so a test may
    // switch them after the sheet is built.
    bool autoWrite = false;
    bool verifyWrites = false;
    int formRefreshes = 0;
    RecordingDialogs dialogs;
    // Declared last because its context and callbacks use the members above, which must exist
    // before it and outlive it.
    UnitSheet sheet{UnitPageContext{doc, jobs, [this] { return autoWrite; },
                                    [this] { ++formRefreshes; }, [this] { return verifyWrites; }}};
};

TEST_F(SheetTest, OpensOnTheTankPageWithCloseAsItsOnlyButton) {
    EXPECT_EQ("Установки контроллера", sheet.windowTitle().toStdString());
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs()->count(); ++i)
        tabs << sheet.Tabs()->tabText(i);
    EXPECT_EQ((QStringList{"Бак", "Клапан", "Пределы и Останов", "ЛогВходы", "Дисплей", "Резерв"}),
              tabs);
    // Leaves the sheet on another tab and hides it, so that the exec() below shows whether a
    // reopened sheet starts on the first page.
    Open(3);
    sheet.hide();
    // Must be queued before exec(), which blocks until the sheet closes: the callback runs in the
    // sheet's own event loop, and its click on the close button is what lets exec() return.
    QTimer::singleShot(0, &sheet, [this] {
        EXPECT_EQ(0, sheet.Tabs()->currentIndex());
        sheet.CloseButton()->click();
    });
    sheet.exec();
    const auto boxes = sheet.findChildren<QDialogButtonBox*>();
    ASSERT_EQ(1, boxes.size());
    ASSERT_EQ(1, boxes.front()->buttons().size());
    EXPECT_EQ("Закрыть", boxes.front()->buttons().front()->text().toStdString());
}

TEST_F(SheetTest, EveryControlHasTheNameOfItsLabelOrText) {
    for (int i = 0; i < sheet.Tabs()->count(); ++i) {
        QWidget* page = Page(i);
        SCOPED_TRACE(sheet.Tabs()->tabText(i).toStdString());
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                                 qobject_cast<QAbstractButton*>(w);
            if (control) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
            }
            // Covers check boxes as well as push buttons, since both are abstract buttons.
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_EQ(page_controls::OneLine(button->text()), button->accessibleName());
            }
        }
        // An edit box or list is named by the label beside it, a two-line
        // label read as one line, as a screen reader gets it: an edit box by
        // its name, a list (whose name is its current item) by the label's
        // relation.
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (QWidget* buddy = label->buddy()) {
                const QString text = page_controls::OneLine(label->text());
                // A label that reads "--" gives no name to compare with, so its buddy is held only
                // to the check for a name that is not empty.
                if (text != "--") {
                    EXPECT_EQ(text.toStdString(), buddy->accessibleName().toStdString());
                    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(buddy);
                    ASSERT_NE(nullptr, face);
                    if (qobject_cast<QComboBox*>(buddy)) {
                        bool labelled = false;
                        for (const auto& relation : face->relations(QAccessible::Label))
                            labelled = labelled || relation.first->object() == label;
                        EXPECT_TRUE(labelled) << text.toStdString();
                    } else {
                        EXPECT_EQ(text.toStdString(), face->text(QAccessible::Name).toStdString());
                    }
                }
            }
        }
    }
    // The tank set-point is named after its label, which follows the mode.
    auto* mode = Find<QComboBox>("Режим работы", Page(0));
    // Mode 3 swaps the set-point's label, and the control must then be found under the new name.
    // Setting the index emits no activated(), so the signal is sent by hand.
    mode->setCurrentIndex(3);
    emit mode->activated(3);
    EXPECT_NE(nullptr, Find<QLineEdit>("Тбака", Page(0)));
    EXPECT_EQ("31.250000", Find<QLineEdit>("Тбака", Page(0))->text().toStdString());
    EXPECT_NE(nullptr, Find<QLineEdit>("Темп.Кпроп", Page(0)));
}

TEST_F(SheetTest, EditsMarkThePageAndApplyClearsTheMark) {
    EXPECT_FALSE(Status()->Dirty());
    Type("Смещение АЦП", "50");
    EXPECT_TRUE(Status()->Dirty());
    EXPECT_EQ(QColor(255, 0, 0), Status()->FrameColor());
    // Counted before the click, so that equal counts afterwards show that applying stayed within
    // the document.
    const std::uint64_t requests = sim.Requests();
    Click("Применить");
    EXPECT_FALSE(Status()->Dirty());
    EXPECT_EQ(50, doc.Unit().Settings.PressAdcOffset);
    // Applying calls the refresh callback exactly once; a refused page, in the next test, does not
    // call it.
    EXPECT_EQ(1, formRefreshes);
    EXPECT_EQ(requests, sim.Requests()) << "auto-write off sends nothing";
    EXPECT_EQ(Messages{}, dialogs.messages);

    Open(3);
    Find<QCheckBox>("Сигнал", Page(3))->click();
    EXPECT_TRUE(Status()->Dirty());
}

TEST_F(SheetTest, RefusedFieldIsToldFocusedAndStoresNothing) {
    const QByteArray before = RecordBytes(doc.Unit().Settings);
    Type("Номер термометра бака", "5");
    Click("Применить");
    EXPECT_EQ(Messages{"Please enter an integer between 1 and 4."}, dialogs.messages);
    EXPECT_EQ(Find<QLineEdit>("Номер термометра бака"), sheet.focusWidget());
    EXPECT_EQ(before, RecordBytes(doc.Unit().Settings));
    EXPECT_EQ(0, formRefreshes);

    // Nor can the operator leave the page with it.
    Open(1);
    // The sheet goes back to the page with the refused value, and the attempt to leave it adds a
    // second message to the one from the button.
    EXPECT_EQ(0, sheet.Tabs()->currentIndex());
    EXPECT_EQ(2, dialogs.messages.size());
}

TEST_F(SheetTest, MendedRangeMessageForATemperatureThatDoesNotFit) {
    auto* mode = Find<QComboBox>("Режим работы");
    mode->setCurrentIndex(3);
    emit mode->activated(3);
    // The set-point is stored in sixteenths: 5000 * 16 = 80000, beyond the 32767 a signed 16-bit
    // value holds.
    Type("Тбака", "5000");
    Click("Применить");
    EXPECT_EQ(Messages{"Please enter a number between -2048 and 2047.9375."}, dialogs.messages);
    EXPECT_EQ(BlockSettings{}.TankTempSet, doc.Unit().Settings.TankTempSet);
    // The mode chosen above was valid, yet it is not stored either: one refused field keeps the
    // whole page out of the document.
    EXPECT_EQ(0, doc.Unit().Settings.TankMode);
}

// "Применить" is each page's default button: Enter in a field applies the
// shown page and the sheet stays open.
TEST_F(SheetTest, EnterAppliesTheShownPageAndKeepsTheSheetOpen) {
    // Both pages have a field of this name, but each stores its own value, which the two checks
    // after the loop tell apart.
    for (int page : {0, 5}) {
        SCOPED_TRACE(page);
        Open(page);
        Type("Смещение АЦП", "55");
        QLineEdit* edit = Find<QLineEdit>("Смещение АЦП");
        edit->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent() delivers the key at once and does not take ownership, so the event may live
        // on the stack. The field needs the focus first, as it would have with a real key press.
        QApplication::sendEvent(edit, &enter);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_FALSE(Status()->Dirty());
        EXPECT_EQ(Messages{}, dialogs.messages);
    }
    EXPECT_EQ(55, doc.Unit().Settings.PressAdcOffset);
    EXPECT_EQ(55, doc.Unit().Settings.ResAdcOffset);
}

TEST_F(SheetTest, ApplyWithAutoWriteSendsThePageToTheUnit) {
    ASSERT_TRUE(started);
    autoWrite = true;
    Open(1);
    Type("Период ШИМ\n(тики 100 мс)", "321");
    Click("Применить");
    EXPECT_EQ(Messages{}, dialogs.messages);
    EXPECT_EQ(321, doc.Unit().Settings.ValvePwmPeriod);
    // Reads the unit again instead of trusting the document, which holds 321 even if nothing was
    // sent. The read fills the image kept in the link, and the unpacking below takes the settings
    // from there, so the order matters.
    ASSERT_TRUE(block_image::ReadAllBlocks(link));
    BlockSettings unit;
    block_image::UnpackReadImage(link, &unit);
    EXPECT_EQ(321, unit.ValvePwmPeriod);
}

TEST_F(SheetTest, ReadBackAfterAPageWriteTellsAByteTheUnitKeptOtherwise) {
    ASSERT_TRUE(started);
    verifyWrites = true;
    Open(1);
    Type("Период ШИМ\n(тики 100 мс)", "321");
    // Taken after typing and before the click, so that the difference counts the requests of this
    // one write.
    const std::uint64_t before = sim.Requests();
    Click("Записать в блок");
    EXPECT_EQ(Messages{}, dialogs.messages);
    // The page's read of the unit, its write, then the read-back.
    EXPECT_EQ(before + 8 + 8 + 8, sim.Requests());

    // From here on the unit keeps 0 in byte 7 of block 3, the low byte of the period: 322 is
    // 0x0142, so 0x42, or 66, is written and 0 is read back.
    ASSERT_EQ("ok", sim.Control("quirk store-different 3 7 0").toStdString());
    Type("Период ШИМ\n(тики 100 мс)", "322");
    Click("Записать в блок");
    EXPECT_EQ(Messages{"Запись не подтвердилась чтением из блока:\n"
                       "блок 3, байт 7 (Период ШИМ (тики 100 мс)): записано 66 (0x42), в "
                       "контроллере 0 (0x00)"},
              dialogs.messages);

    // The display page sends its command, then reads block 1 back.
    dialogs.messages.clear();
    Open(4);
    const std::uint64_t display = sim.Requests();
    Click("Записать в блок");
    EXPECT_EQ(Messages{}, dialogs.messages);
    // One request for the command and one for the read-back. The altered byte is still in force,
    // but it lies in block 3, which this check does not read.
    EXPECT_EQ(display + 2, sim.Requests());
}

// The write check compares only what the write sent: channel 3's output
// after a display write compares no blocks packed for another page.
TEST_F(SheetTest, ReadBackOfAChannel3WriteComparesNothingAnotherWriteSent) {
    ASSERT_TRUE(started);
    verifyWrites = true;
    // This write leaves the valve page's blocks packed in the link. The later channel 3 check must
    // not compare them with the unit.
    Open(1);
    Click("Записать в блок");
    Open(4);
    // Changes the display settings, so that the display write that follows differs from what the
    // unit had before.
    Find<QCheckBox>("8. Окно Польз.", Page(4))->click();
    Click("Записать в блок");
    ASSERT_EQ(Messages{}, dialogs.messages);
    Open(5);
    Type("ШИМ(%)", "40");
    // Several buttons on this page can carry the same text, and Find would return the first. The
    // description picks the one that belongs to channel 3.
    for (QPushButton* button : Page(5)->findChildren<QPushButton*>()) {
        if (button->accessibleDescription() == QStringLiteral("Резервный канал ШИМ (3)") &&
            button->text() == QStringLiteral("Записать в блок"))
            button->click();
    }
    EXPECT_EQ(Messages{}, dialogs.messages);
    // The size must match the length passed to ReadBlock; the channel's output is the last of the
    // nine bytes.
    std::array<std::uint8_t, 9> state{};
    ASSERT_TRUE(link.ReadBlock(7, 9, state.data()));
    EXPECT_EQ(40, state[8]);
}

TEST_F(SheetTest, ReadFillsThePageFromTheUnit) {
    ASSERT_TRUE(started);
    // Goes to the unit through the link, past the document, so the values the page shows later can
    // only have come from its own read.
    BlockSettings unit;
    unit.TankMode = 3;
    unit.TankTempSet = 800;
    unit.TankThermIndex = 2;
    block_image::PackSettings(link, unit);
    ASSERT_TRUE(block_image::WriteAllBlocks(link));
    Click("Прочитать из блока");
    EXPECT_EQ(Messages{}, dialogs.messages);
    EXPECT_EQ(3, Find<QComboBox>("Режим работы")->currentIndex());
    // The unit holds sixteenths: 800 / 16 = 50.
    EXPECT_EQ("50.000000", Find<QLineEdit>("Тбака")->text().toStdString());
    // The thermometer is stored counting from 0 and shown counting from 1, so a stored 2 reads as
    // 3.
    EXPECT_EQ("3", Find<QLineEdit>("Номер термометра бака")->text().toStdString());
    EXPECT_FALSE(Status()->Dirty());
    // Reading fills the page without calling the refresh callback, which applying does call.
    EXPECT_EQ(0, formRefreshes);
}

TEST_F(SheetTest, DeadLineGivesTheMessagesInOrderAndKeepsTheAppliedValues) {
    ASSERT_TRUE(started);
    // The fault is set before the click, so the read that starts the write already gets no answer.
    ASSERT_EQ("ok", sim.Control("fault silent 1000").toStdString());
    Type("Смещение АЦП", "60");
    Click("Записать в ПЗУ блока");
    // The commit is still attempted after the failed read, so one click gives two messages, in the
    // order of its jobs.
    EXPECT_EQ((Messages{"Ошибка чтения из блока", "Ошибка записи в ПЗУ блока"}), dialogs.messages);
    EXPECT_EQ((QList<bool>{false, false}), dialogs.cursorAtMessages) << "the wait cursor is gone";
    // The page is applied before anything is sent, so the new value stays in the document although
    // the unit never got it.
    EXPECT_EQ(60, doc.Unit().Settings.PressAdcOffset);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());

    dialogs.messages.clear();
    Open(4);
    Click("Записать в блок");
    // The display page reports a failed write with its own text, and without a read error before
    // it.
    EXPECT_EQ(Messages{"Error Write"}, dialogs.messages);
}

TEST_F(SheetTest, ReserveChannel3FollowsThePulseValve) {
    const QString pulse = QStringLiteral("Импульсный клапан\n(Стоп - кан.мощн.3)");
    Open(1);
    // click() toggles the box, so this relies on the pulse valve being off in a new document; the
    // same click further down turns it off again.
    Find<QCheckBox>(pulse, Page(1))->click();
    Click("Применить", Page(1));
    ASSERT_EQ(1, doc.Unit().Settings.ValvePulse);
    Open(5);
    // The cast is needed for the accessors of the channel 3 controls, which the base widget does
    // not have.
    auto* reserve = qobject_cast<ReservePage*>(Page(5));
    ASSERT_NE(nullptr, reserve);
    EXPECT_FALSE(reserve->Pwm3Edit()->isEnabled());
    EXPECT_FALSE(reserve->Pwm3WriteButton()->isEnabled());
    EXPECT_FALSE(reserve->Pwm3ReadButton()->isEnabled());
    EXPECT_TRUE(reserve->PulseValveNote()->isEnabled());

    // Undoes the choice, to show that the controls are enabled again and not just locked once.
    Open(1);
    Find<QCheckBox>(pulse, Page(1))->click();
    Click("Применить", Page(1));
    EXPECT_EQ(0, doc.Unit().Settings.ValvePulse);
    Open(5);
    EXPECT_TRUE(reserve->Pwm3Edit()->isEnabled());
    EXPECT_FALSE(reserve->PulseValveNote()->isEnabled());
}

TEST_F(SheetTest, ReserveReadShowsTheUnitsValuesAndMarksThePage) {
    ASSERT_TRUE(started);
    BlockSettings unit;
    unit.ResMode = 3;
    unit.ResTempSet = 320;
    unit.ResKp = 2.5f;
    block_image::PackSettings(link, unit);
    ASSERT_TRUE(block_image::WriteAllBlocks(link));
    Open(5);
    ASSERT_FALSE(Status()->Dirty());
    Click("Прочитать из блока");
    EXPECT_EQ(Messages{}, dialogs.messages);
    EXPECT_EQ(3, Find<QComboBox>("Режим работы")->currentIndex());
    // 320 sixteenths are 20. The factor 2.5 has an exact float value, so its text can be compared
    // as it is.
    EXPECT_EQ("20.000000", Find<QLineEdit>("Стаб. Трез")->text().toStdString());
    EXPECT_EQ("2.5", Find<QLineEdit>("К проп")->text().toStdString());
    // Unlike the tank page, which is unmarked after a read, this page counts the values it has
    // read as changes still to be applied.
    EXPECT_TRUE(Status()->Dirty());
}

TEST_F(SheetTest, ModeChoiceShowsThatModesStoredSetpointAndMarksThePage) {
    auto* mode = Find<QComboBox>("Режим работы");
    mode->setCurrentIndex(2);
    emit mode->activated(2);
    // The field is one and the same place on the page, but its name and value follow the mode: the
    // pressure set-point here, the temperature one after the next choice.
    EXPECT_EQ("4.779000", Find<QLineEdit>("Дбака")->text().toStdString());
    EXPECT_TRUE(Status()->Dirty());
    mode->setCurrentIndex(3);
    emit mode->activated(3);
    EXPECT_EQ("31.250000", Find<QLineEdit>("Тбака")->text().toStdString());
    EXPECT_EQ("10", Find<QLineEdit>("Темп.Кдиф")->text().toStdString());
    // Both choices only changed what the page shows; the document keeps mode 0 until the page is
    // applied.
    EXPECT_EQ(0, doc.Unit().Settings.TankMode) << "nothing stored before Применить";
}

TEST_F(SheetTest, WaitCursorWhereEachPageShowsIt) {
    ASSERT_TRUE(started);
    struct Case {
        int page;
        const char* button;
        // Compared as a whole, so the number of jobs is checked along with their cursors: a button
        // that starts one job too many fails as well.
        std::vector<bool> cursors;  // per job: write, then commit
    };
    // The commit shows the wait cursor on pages 0 and 2 but not on 1, 3 and 5; the display page
    // shows it for reading only, and page 2 for writing but not for reading.
    const Case cases[] = {
        {0, "Записать в ПЗУ блока", {true, true}},   {1, "Записать в ПЗУ блока", {true, false}},
        {2, "Записать в ПЗУ блока", {true, true}},   {3, "Записать в ПЗУ блока", {true, false}},
        {4, "Записать в ПЗУ блока", {false, false}}, {5, "Записать в ПЗУ блока", {true, false}},
        {0, "Прочитать из блока", {true}},           {1, "Прочитать из блока", {true}},
        {2, "Прочитать из блока", {false}},          {3, "Прочитать из блока", {true}},
        {4, "Прочитать из блока", {true}},           {5, "Прочитать из блока", {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.button);
        Open(c.page);
        // Emptied for each case, since the runner keeps adding to the same list.
        jobs.cursors.clear();
        Click(QString::fromUtf8(c.button), Page(c.page));
        EXPECT_EQ(c.cursors, jobs.cursors);
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    }
    // Checked once at the end: with a unit that answers, none of the twelve clicks may have raised
    // a message.
    EXPECT_EQ(Messages{}, dialogs.messages);
}

TEST_F(SheetTest, ReserveApplyWithAutoWriteAlsoSendsChannel3) {
    ASSERT_TRUE(started);
    autoWrite = true;
    Open(5);
    Type("ШИМ(%)", "77");
    Click("Применить");
    EXPECT_EQ(Messages{}, dialogs.messages);
    std::array<std::uint8_t, 9> state{};
    // The output is read from the unit itself: on this page a plain apply sends the channel's
    // value along, without its own write button being pressed.
    ASSERT_TRUE(link.ReadBlock(7, 9, state.data()));
    EXPECT_EQ(77, state[8]);
}

}  // namespace

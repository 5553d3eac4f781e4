// "Установки контроллера" from the main window's menu, with the demo unit.
#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/SimDemoUnit.h"
#include "engine/UnitJob.h"
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Wait.h"
#include "ui/common/JobGate.h"
#include "ui/form/ControlForm.h"
#include "ui/settings/UnitSheet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

TEST(UnitSheetMenu, OpensOnTheTankPageAndItsApplyReachesTheFormAndTheUnit) {
    // Declared before the application, so it still exists while the application is being
    // destroyed.
    ModalWatcher watcher;
    RunOptions options;
    options.demo = true;
    Application app(options, MakeSimDemoUnit);
    ASSERT_TRUE(app.InitInstance()) << app.StartError().toStdString();
    MainWindow& frame = *app.Window();
    ASSERT_TRUE(WaitFor([&] { return frame.isVisible(); }));
    // Drops the dialogs recorded during start-up, so the list checked later holds just what the
    // menu item opened.
    watcher.Clear();

    QAction* item = frame.Menu().Action(cmd::kUnitSettings);
    ASSERT_NE(nullptr, item);
    EXPECT_TRUE(item->isEnabled());

    QString caption, firstTab;
    QStringList formModes;
    // The sheet is modal, so the page is worked from this callback, which has to be set before the
    // trigger. A modal window of another type, such as an error box, fails the cast and is left
    // alone.
    watcher.onOpen = [&] {
        auto* sheet = qobject_cast<UnitSheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        caption = sheet->windowTitle();
        firstTab = sheet->Tabs()->tabText(sheet->Tabs()->currentIndex());
        // The searches stay inside the current page, so controls of the same name on other pages
        // are not touched.
        QWidget* tank = sheet->Tabs()->currentWidget();
        for (auto* list : tank->findChildren<QComboBox*>()) {
            if (list->accessibleName() == QStringLiteral("Режим работы")) {
                // setCurrentIndex does not emit activated, which Qt keeps for choices made by the
                // user, so the signal is sent by hand.
                list->setCurrentIndex(3);
                emit list->activated(3);
            }
        }
        for (auto* edit : tank->findChildren<QLineEdit*>()) {
            if (edit->accessibleName() == QStringLiteral("Тбака"))
                edit->setText(QStringLiteral("78.5"));
        }
        // The click comes after both fields are filled, since it applies what the page holds at
        // that moment.
        for (auto* button : tank->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Применить"))
                button->click();
        }
    };
    item->trigger();

    EXPECT_EQ("Установки контроллера", caption.toStdString());
    EXPECT_EQ("Бак", firstTab.toStdString());
    EXPECT_EQ(QStringList{"Установки контроллера"}, [&] {
        QStringList captions;
        for (const auto& d : watcher.Dialogs())
            captions << d.caption;
        return captions;
    }()) << "no message: the demo unit took the page";
    EXPECT_EQ(3, app.Doc()->Unit().Settings.TankMode);
    // 78.5 degrees in sixteenths: 78.5 x 16 = 1256.
    EXPECT_EQ(1256, app.Doc()->Unit().Settings.TankTempSet);
    // The form was refreshed from the document after the apply.
    EXPECT_EQ(3, frame.controlForm->TankModeBox()->currentIndex());

    // The unit holds it too, once the page's write has run on the link thread.
    ASSERT_TRUE(WaitFor([&] { return !frame.Jobs().Busy(); }));
    BlockSettings unit;
    bool read = false;
    bool done = false;
    // The first function reads the unit through the link, and the second marks the end. Both
    // capture locals by reference, so the test waits for done before it looks at them.
    frame.Jobs().Run(UnitJob{QStringLiteral("read back"),
                             [&](BlockLink& link, JobProgress&) {
                                 read = block_image::ReadAllBlocks(link);
                                 block_image::UnpackReadImage(link, &unit);
                             },
                             [&] { done = true; }});
    ASSERT_TRUE(WaitFor([&] { return done; }));
    ASSERT_TRUE(read);
    EXPECT_EQ(3, unit.TankMode);
    EXPECT_EQ(1256, unit.TankTempSet);
    app.ExitInstance();
}

}  // namespace

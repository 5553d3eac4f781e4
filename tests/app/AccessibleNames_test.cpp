// Every control of the main window and of the COM port dialog has a name for
// screen readers and for the tests that find controls by it.
#include "tests/support/AccessibleNames.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SimDemoUnit.h"
#include "link/Rs232Port.h"
#include "platform/SettingsStore.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Wait.h"
#include "ui/form/ControlForm.h"
#include "ui/settings/PortDialog.h"

#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n')).toStdString();
}

TEST(AccessibleNames, EveryControlOfTheMainWindowIsNamed) {
    ModalWatcher answers;  // the start-up's messages about the absent unit
    RunOptions options;
    options.port = QStringLiteral("/nonexistent/korvel-tty");
    Application app(options, MakeSimDemoUnit);
    ASSERT_TRUE(app.InitInstance()) << app.StartError().toStdString();
    MainWindow& frame = *app.Window();
    frame.controlForm->SetSoundHandler([](SoundKind) {});
    ASSERT_TRUE(WaitFor([&] { return frame.isVisible(); }));

    EXPECT_EQ("", Lines(UnnamedControls(&frame, true)));
    // A tool bar button is named by its tool tip.
    QStringList barNames;
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        barNames << bar->accessibleName();
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->defaultAction() != nullptr && !button->toolTip().isEmpty()) {
                EXPECT_EQ(button->toolTip(), AccessibleNameOf(button));
            }
        }
    }
    barNames.sort();
    EXPECT_EQ((QStringList{"Graph selector", "Toolbar"}), barNames);

    QStringList aboutUnnamed{QStringLiteral("<the About box did not come up>")};
    answers.onOpen = [&] {
        if (QWidget* about = QApplication::activeModalWidget())
            aboutUnnamed = UnnamedControls(about, true);
    };
    app.OnAppAbout(&frame);
    EXPECT_EQ("", Lines(aboutUnnamed));
    app.ExitInstance();
}

TEST(AccessibleNames, EveryControlOfThePortDialogIsNamed) {
    SettingsStore store;
    Rs232Port port(store);
    port.DeviceOverride = QStringLiteral("/dev/ttyUSB0");
    PortDialog dialog(port, QStringList{QStringLiteral("/dev/ttyS0")}, nullptr);
    dialog.show();
    EXPECT_EQ("", Lines(UnnamedControls(&dialog, true)));
}

}  // namespace

/*
 * Runs the countdown's window side and the menu wiring against a simulated unit that answers over
 * a pty. Ticks are called by hand instead of coming from a timer, so one OnTick call stands for
 * one second. A tick updates the time pane, and once the time is up it sends the stop through the
 * job runner and the block link to the unit. The outcome is read back from the status panes, the
 * document and the recorded dialogs.
 */
#include "app/CommandIds.h"
#include "app/CommentsController.h"
#include "app/CountdownController.h"
#include "app/MainMenu.h"
#include "engine/DirectJobRunner.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/CountdownState.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/common/MainStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// The countdown's window side against a simulated unit on a pty.
class CountdownMenu : public testing::Test {
protected:
    // The port already exists when this runs, so it gets the pty's path through DeviceOverride,
    // and that path can be read only after StartPty has succeeded.
    void SetUp() override {
        ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
        port.DeviceOverride = unit.DevicePath();
    }
    Countdown& State() { return controller.State(); }

    // Declaration order matters: each object is built from references to earlier ones, and
    // destruction in reverse order takes the controller down before the jobs, link and window it
    // uses.
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    SimUnit unit{Quiet()};
    Rs232Port port{store};
    BlockLink link{port};
    DirectJobRunner jobs{link};
    QWidget window;
    MainStatusBar status{&window};
    CountdownController controller{doc, jobs, status, &window};
};

TEST_F(CountdownMenu, PaneThreeCountsDownAndTheBeepStartsAfterZero) {
    // Three seconds show as 2, 1 and 0 on the first three ticks. The tick that reaches zero still
    // returns false, and the beep begins with the fourth.
    State().Start(0, 0, 3);
    QStringList panes;
    QList<bool> beeps;
    for (int i = 0; i < 5; ++i) {
        beeps << controller.OnTick();
        panes << status.PaneText(3);
    }
    EXPECT_EQ(panes, (QStringList{"00:00:02", "00:00:01", "00:00:00", "00:00:00", "00:00:00"}));
    EXPECT_EQ(beeps, (QList<bool>{false, false, false, true, true}));
    State().Stop(0, 0);
    EXPECT_FALSE(controller.OnTick()) << "\"Стоп\" ends the beeping";
}

TEST_F(CountdownMenu, AcknowledgedStopIsNotReported) {
    doc.Countdown().bTimerStop = 1;
    status.SetMessageText(QStringLiteral("Норма"));
    // A start with no time left makes the very next tick the one that sends the stop.
    State().Start(0, 0, 0);
    controller.OnTick();
    EXPECT_EQ(doc.Countdown().bStoppedByTimer, 1);
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(status.PaneText(0), QStringLiteral("Норма"));
}

TEST_F(CountdownMenu, UnacknowledgedStopIsToldAtOnceAndInTheStatusBarUntilAcknowledged) {
    doc.Countdown().bTimerStop = 1;
    unit.Control(QStringLiteral("fault silent 1000"));
    State().Start(0, 0, 0);
    controller.OnTick();
    EXPECT_EQ(dialogs.notices, QStringList{CountdownController::kStopFailedMessage});
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing that waits for the operator";
    EXPECT_EQ(status.PaneText(0), CountdownController::kStopRetryStatus.arg(1));

    // The stop is still pending, so this tick tries again and only raises the number in the status
    // text from 1 to 2.
    controller.OnTick();
    EXPECT_EQ(status.PaneText(0), CountdownController::kStopRetryStatus.arg(2));
    EXPECT_EQ(dialogs.notices.size(), 1) << "one box for one stop";

    unit.Control(QStringLiteral("fault off"));
    // The retry in this tick is answered. The list then holds one notice with the new text, so the
    // old notice is replaced and not followed by a second.
    controller.OnTick();
    EXPECT_EQ(status.PaneText(0), CountdownController::kStopAcknowledgedStatus);
    EXPECT_FALSE(State().StopPending());
    // The box still up says the stop was taken.
    EXPECT_EQ(dialogs.notices, QStringList{CountdownController::kStopTakenMessage});
}

TEST_F(CountdownMenu, StopPressedDuringTheRetriesSaysTheyEnded) {
    doc.Countdown().bTimerStop = 1;
    unit.Control(QStringLiteral("fault silent 1000"));
    State().Start(0, 0, 0);
    controller.OnTick();
    // The status text changes within Stop itself, with no further tick needed.
    State().Stop(0, 0);
    EXPECT_EQ(status.PaneText(0), CountdownController::kStopAbandonedStatus);
}

// Both menu items open their dialogs.
TEST(TimerAndCommentMenus, TimerAndCommentItemsOpenTheirDialogs) {
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    Rs232Port port{store};
    BlockLink link{port};
    DirectJobRunner jobs{link};
    QWidget window;
    MainStatusBar status{&window};
    MainMenu menu;
    CountdownController countdown{doc, jobs, status, &window};
    CommentsController comments{doc, store, &window};
    countdown.Connect(menu);
    comments.Connect(menu);

    for (int id : {cmd::kTimer, cmd::kComment}) {
        SCOPED_TRACE(id);
        QAction* action = menu.Action(id);
        ASSERT_TRUE(action->isEnabled());
        QString title;
        // Queued before trigger() because trigger() blocks in the dialog's own event loop, where
        // this callback then runs. Without reject() that loop would not end. If no dialog opens,
        // the title stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                title = d->windowTitle();
                d->reject();
            }
        });
        action->trigger();
        EXPECT_EQ(title, id == cmd::kTimer ? QStringLiteral("Установки таймера")
                                           : QStringLiteral("Комментарий"));
    }
}

}  // namespace

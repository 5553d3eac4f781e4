// Commands with the unit on the link thread: the window goes on while they
// run, interleaving commands wait, and the messages come as they always did.
#include "ui/common/JobGate.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/SettingsMenuController.h"
#include "engine/LinkThread.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "tests/support/Pty.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/common/JobProgressDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

// The menu's commands against a line nobody answers, through the gate and
// the link thread as in the program.
class CommandsOnSilentUnit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        port.DeviceOverride = pty.Path();
        controller.Connect(menu);
    }
    // The gate goes before the link thread: nothing of it may still run.
    void TearDown() override { linkThread.Shutdown(); }
    bool WaitIdle() {
        return WaitFor([&] { return !gate.Busy(); }, 20s);
    }

    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    Pty pty;
    Rs232Port port{store};
    BlockLink link{port};
    LinkThread linkThread{link};
    QWidget window;
    JobGate gate{linkThread, &window};
    SettingsMenuController controller{doc, gate, port, store, &window};
    MainMenu menu;
};

TEST_F(CommandsOnSilentUnit, MessagesComeInTheirOrderAfterTheJobsEnd) {
    controller.WriteAllSettings();
    controller.ReadFirmwareVersion();  // queued behind the write
    controller.CommitEeprom();
    // Nothing is shown while the exchanges are still under way.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(
        dialogs.messages,
        (QStringList{"Ошибка при записи данных в блок", "Ошибка при записи статуса в блок ",
                     "Ошибка при чтении данных из блока", "Ошибка команды записи в ПЗУ блока"}));
    for (bool cursor : dialogs.cursorAtMessages)
        EXPECT_FALSE(cursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CommandsOnSilentUnit, CommandsWithTheUnitWaitWhileAJobRunsAndTheStepIsShown) {
    QList<bool> busy;
    QObject::connect(&gate, &JobGate::busyChanged, [&](bool on) { busy << on; });
    int ticksDuringJob = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (gate.Busy())
            ++ticksDuringJob;
    });
    timer.start();

    menu.Action(cmd::kWriteAllSettings)->trigger();
    EXPECT_EQ(busy, QList<bool>{true});
    // The commands with the unit, and the loads that a read would overwrite, wait.
    for (int id :
         {cmd::kComPort, cmd::kFirmwareVersion, cmd::kReadAllSettings, cmd::kWriteAllSettings,
          cmd::kCommitEeprom, cmd::kLoadFromRegistry, cmd::kLoadFromFile, cmd::kLoadFileButton})
        EXPECT_FALSE(menu.Action(id)->isEnabled()) << id;
    // Saving stays at hand.
    for (int id : {cmd::kSaveToRegistry, cmd::kSaveToFile, cmd::kSaveFileButton})
        EXPECT_TRUE(menu.Action(id)->isEnabled()) << id;

    // After half a second the dialog names the step, without a Cancel.
    ASSERT_TRUE(WaitFor([&] { return gate.ProgressDialog() != nullptr; }, 5s));
    const QString step = gate.ProgressDialog()->StepText();
    EXPECT_TRUE(step == "Запись блока 1 из 8" || step == "Запись состояния") << step.toStdString();
    EXPECT_EQ(gate.ProgressDialog()->windowTitle(), "Записать все установки в контроллер");
    EXPECT_TRUE(gate.ProgressDialog()->findChildren<QAbstractButton*>().isEmpty());

    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(gate.ProgressDialog(), nullptr);
    EXPECT_GT(ticksDuringJob, 20);
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_TRUE(menu.Action(cmd::kWriteAllSettings)->isEnabled());
    EXPECT_EQ(dialogs.messages.size(), 2);
}

// The gate shows the wait cursor during a job's exchange exactly when the job
// asks for it, and never under the job's done.
TEST(JobGateCursor, EachJobChoosesWhetherTheWaitCursorShows) {
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "wait cursor" : "no cursor");
        SettingsStore store;
        Rs232Port port(store);
        BlockLink link(port);
        LinkThread linkThread(link);
        QWidget window;
        JobGate gate(linkThread, &window);
        std::optional<bool> duringPost;
        std::optional<bool> underDone;
        UnitJob job;
        job.waitCursor = wanted;
        job.work = [](BlockLink&, JobProgress&) {};
        job.done = [&] { underDone = QApplication::overrideCursor() != nullptr; };
        gate.Run(std::move(job));
        duringPost = QApplication::overrideCursor() != nullptr;
        ASSERT_TRUE(WaitFor([&] { return !gate.Busy(); }, 20s));
        EXPECT_EQ(wanted, *duringPost);
        EXPECT_EQ(false, underDone.value_or(true));
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
        linkThread.Shutdown();
    }
}

}  // namespace

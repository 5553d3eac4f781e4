/*
 * Starts the whole application against a simulated unit, a silent pty or its own demo unit, and
 * follows a poll from the serial line to the document, the measurement list, the status bar and
 * the log file. Polling goes on while the event loop runs, so the tests wait for conditions with a
 * time limit instead of counting steps. The fixture owns the application, and Start must come
 * before Doc or Frame, which dereference it.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SimDemoUnit.h"
#include "engine/MonitorCycle.h"
#include "engine/WriteMarker.h"
#include "model/BlockSettings.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Pty.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/common/MainStatusBar.h"
#include "ui/form/ControlForm.h"
#include "ui/form/LogControls.h"
#include "ui/views/MeasurementList.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;

class EndToEnd : public testing::Test {
protected:
    // Failures are reported with EXPECT because ASSERT needs a function returning void. A failed
    // start is therefore recorded, but the test goes on. The empty sound handler keeps the form
    // from playing anything.
    Application& Start(const RunOptions& options) {
        app_ = std::make_unique<Application>(options, MakeSimDemoUnit);
        EXPECT_TRUE(app_->InitInstance()) << app_->StartError().toStdString();
        Frame().controlForm->SetSoundHandler([](SoundKind) {});
        return *app_;
    }
    // Runs after the test body's locals, such as the simulated unit, have been destroyed. The
    // pointer is null if a test failed before Start or has reset it. A test may already have
    // called ExitInstance, so a second call must do no harm.
    void TearDown() override {
        if (app_)
            app_->ExitInstance();
    }
    Document& Doc() { return *app_->Doc(); }
    MainWindow& Frame() { return *app_->Window(); }

    ModalWatcher watcher_;
    std::unique_ptr<Application> app_;
};

TEST_F(EndToEnd, MonitoringTheSimulatedUnitFillsHistoryAndList) {
    SimUnit unit;
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    RunOptions options;
    options.port = unit.DevicePath();
    options.monitor = true;
    Start(options);

    ASSERT_TRUE(WaitFor([&] { return Doc().Samples.size() >= 3; }, 15s))
        << Frame().StatusPanes()->MessageText().toStdString();
    // Three samples of three blocks make nine requests. More are allowed, since the next poll may
    // already have begun.
    EXPECT_GE(unit.Requests(), 9u);  // blocks 7, 8 and 10 per sample
    EXPECT_EQ(Doc().Monitoring().bLinkOk, 1);
    EXPECT_LT(Doc().Samples[0].Time, Doc().Samples[2].Time);
    EXPECT_EQ(Frame().measurementList->model()->rowCount(), static_cast<int>(Doc().Samples.size()));
    EXPECT_EQ(Frame().controlForm->IndicatorState(10), 1);  // link lamp green
    EXPECT_NE(Frame().StatusPanes()->MessageText(), QStringLiteral("Ошибка связи с контроллером"));
}

// A write of the settings that a killed program left half done is told at the
// next start on that device, with the blocks that may hold old values, and
// written again when the operator agrees.
TEST_F(EndToEnd, AnInterruptedWriteIsOfferedAgainAtTheNextStart) {
    SimOptions unitOptions;
    unitOptions.quiet = true;
    SimUnit unit(unitOptions);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    BlockSettings meant;
    meant.TankTempMax = 321;
    // The marker uses the settings path and device path that the application will use, otherwise
    // it would not be found at the start.
    WriteMarker left(SettingsStore::DefaultFilePath(), unit.DevicePath());
    ASSERT_TRUE(left.Begin(StoreBlockSettings(meant), 8));
    // Three of eight blocks count as written, so the question must name blocks 4 to 8.
    left.Progress(3);

    RecordingDialogs dialogs;  // answers Yes
    RunOptions options;
    options.port = unit.DevicePath();
    Start(options);
    ASSERT_TRUE(WaitFor([&] { return !dialogs.questions.isEmpty(); }, 10s));
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("блоки 4–8 из 8")))
        << dialogs.questions[0].toStdString();
    EXPECT_TRUE(dialogs.questions[0].contains(unit.DevicePath()));
    // The 321 was never sent to the unit, so it can only come from the record kept in the marker.
    EXPECT_EQ(Doc().Unit().Settings.TankTempMax, 321);
    // The marker file disappears only after the repeated write has succeeded, so its absence shows
    // the write is complete.
    EXPECT_TRUE(WaitFor([&] { return !QFileInfo::exists(left.Path()); }, 15s));
    EXPECT_TRUE(WaitFor(
        [&] {
            return Frame().StatusPanes()->MessageText() ==
                   QStringLiteral("Установки прерванной записи записаны в контроллер");
        },
        15s))
        << Frame().StatusPanes()->MessageText().toStdString();
    EXPECT_EQ(dialogs.messages, QStringList{});
}

TEST_F(EndToEnd, DemoRunsItsOwnUnitAndSaysSoInTheTitle) {
    // No port is given, so the samples must come from the unit the application holds itself.
    RunOptions options;
    options.demo = true;
    options.monitor = true;
    Start(options);
    ASSERT_NE(app_->Demo(), nullptr);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Untitled - Korvel v1.0 [демо]"));
    EXPECT_TRUE(WaitFor([&] { return Doc().Samples.size() >= 2; }, 15s));
}

TEST_F(EndToEnd, SilentUnitShowsTheLinkFailure) {
    Pty pty;  // nobody answers on its other end
    ASSERT_TRUE(pty.Ok());
    RunOptions options;
    options.port = pty.Path();
    options.monitor = true;
    Start(options);

    EXPECT_TRUE(WaitFor(
        [&] {
            return Frame().StatusPanes()->MessageText() ==
                   QStringLiteral("Ошибка связи с контроллером: ") + pty.Path() +
                       QStringLiteral(": блок не отвечает");
        },
        15s));
    EXPECT_TRUE(Doc().Samples.empty());
    EXPECT_EQ(Doc().Monitoring().bLinkOk, 0);
    EXPECT_EQ(Frame().StatusPanes()->PaneIconId(1), 156);
    EXPECT_EQ(Frame().StatusPanes()->PaneIconId(2), 156);
    // Shuts down while the pty still exists, because the local pty would be gone before TearDown.
    // The reset leaves a null pointer, so TearDown skips its own exit.
    app_->ExitInstance();
    app_.reset();
}

// File → Exit while a poll is on the line: the window closes once the poll
// has ended, with its sample in the history and its line in the log.
TEST_F(EndToEnd, ClosingDuringAPollLosesNoLogLine) {
    SimOptions unitOptions;
    unitOptions.quiet = true;
    // The slower line keeps a poll open long enough for the wait below to catch one in flight.
    unitOptions.emulateBaud = true;  // some 60 ms a poll
    SimUnit unit(unitOptions);
    ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    RecordingDialogs dialogs;
    dialogs.answers << path;
    RunOptions options;
    options.port = unit.DevicePath();
    options.monitor = true;
    Start(options);
    // Logging is switched on before the event loop runs again, so the first sample is logged too.
    // Later, the line count at the end would fall short of the sample count.
    Frame().findChild<LogControls*>()->ToggleLogFile();
    Frame().controlForm->LogOutputBox()->click();
    ASSERT_EQ(Doc().Log().bLogOutput, 1);

    ASSERT_TRUE(
        WaitFor([&] { return Doc().Samples.size() >= 2 && Frame().Cycle().PollInFlight(); }, 15s));
    // Taken while a poll is in flight, so that poll's sample is not counted yet and must be the
    // single one added before the window hides.
    const std::size_t before = Doc().Samples.size();
    // The close is refused at first, and the window later closes by itself without a second call.
    EXPECT_FALSE(Frame().close());  // waits for the poll
    EXPECT_TRUE(Frame().isVisible());
    ASSERT_TRUE(WaitFor([&] { return !Frame().isVisible(); }, 10s));
    const std::size_t samples = Doc().Samples.size();
    EXPECT_EQ(samples, before + 1);
    // The exit comes before the file is read, so the log is checked in its final state.
    app_->ExitInstance();

    // Splitting at line ends leaves an empty piece after the last one: three samples give start,
    // header, three lines and that piece, six in all.
    const QList<QByteArray> lines = FileBytes(path).split('\n');
    // Start, header, a line per sample, nothing after the last line end.
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(2 + samples + 1));
    EXPECT_TRUE(lines.back().isEmpty());
}

}  // namespace

/*
 * Runs the settings commands, and the start-up that brings a stored record to the unit, against a
 * simulated unit on a pty or a line that stays silent. RecordingDialogs stands in for the boxes: a
 * test queues its answers, runs a command, then reads what was asked and told. Traffic is judged
 * by unit.Requests(), a running count in which one pass over the whole record costs 9.
 * SettingsMenu tests work on the controller alone, while Activation tests start the whole
 * Application, so a stored record has to be in the settings store before Start.
 */
#include "app/SettingsMenuController.h"

#include "app/Application.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/app/FrameJobs.h"
#include "tests/link/FakeLine.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/Wait.h"
#include "ui/common/MainStatusBar.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/form/ControlForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ks = keys::settings;

namespace {

SimOptions Quiet(int fwMinor = 2) {
    SimOptions options;
    options.quiet = true;
    options.fwMinor = fwMinor;
    return options;
}

// The commands of the menu against a simulated unit on a pty.
class SettingsMenu : public testing::Test {
protected:
    // The device path is asked for once StartPty has succeeded, and the override is set before a
    // command can use the port.
    void SetUp() override {
        ASSERT_TRUE(unit.StartPty()) << unit.ErrorText().toStdString();
        port.DeviceOverride = unit.DevicePath();
    }

    // Members are built from top to bottom and destroyed in reverse. doc and port take the store,
    // link takes the port, and the controller takes all four, so it has to stay below them.
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    SimUnit unit{Quiet(3)};
    Rs232Port port{store};
    BlockLink link{port};
    QWidget window;
    SettingsMenuController controller{doc, link, port, store, &window};
};

TEST_F(SettingsMenu, ParameterFileSavedAndLoadedThroughTheirDialogs) {
    const QString path = dir.filePath("set.bin");
    doc.Unit().Settings.TankTempMax = 777;
    // File dialogs take their paths from this list in order, one path a dialog. When the list is
    // empty, a dialog counts as cancelled.
    dialogs.answers << path;
    controller.SaveToFile();

    ASSERT_EQ(1, dialogs.saveDialogs.size());
    // This reference is used again after the load, to compare the filters. That holds as long as
    // no second save dialog is recorded in between.
    const FileDialogSpec& save = dialogs.saveDialogs[0];
    EXPECT_EQ("Запись параметров контроллера в файл", save.title.toStdString());
    EXPECT_EQ((QStringList{"Файлы параметров (*.bin)", "Все файлы (*.*)"}), save.filters);
    EXPECT_EQ("bin", save.defaultSuffix.toStdString());
    EXPECT_EQ("ФайлПараметровКонтроллера", save.initialName.toStdString());
    EXPECT_EQ(122, QFile(path).size());

    doc.Unit().Settings = BlockSettings{};
    dialogs.answers << path;
    controller.LoadFromFile();
    ASSERT_EQ(1, dialogs.openDialogs.size());
    const FileDialogSpec& open = dialogs.openDialogs[0];
    EXPECT_EQ("Чтение параметров контроллера из файла", open.title.toStdString());
    EXPECT_EQ(save.filters, open.filters);
    EXPECT_EQ("bin", open.defaultSuffix.toStdString());
    EXPECT_EQ("ФайлПараметровКонтроллера", open.initialName.toStdString());

    EXPECT_EQ(777, doc.Unit().Settings.TankTempMax);
    EXPECT_EQ(QStringList{}, dialogs.messages);
    // A loaded file is not sent to the unit.
    EXPECT_EQ(0u, unit.Requests());
}

TEST_F(SettingsMenu, ParameterFileDialogsOpenWhereTheLastParameterFileWas) {
    // Saving does not create a missing folder, as the failed saves into "missing" and "none" in
    // other tests show, so this one is made beforehand.
    ASSERT_TRUE(QDir(dir.path()).mkpath("backups"));
    const QString path = dir.filePath("backups/set.bin");
    dialogs.answers << path;
    controller.SaveToFile();
    controller.LoadFromFile();  // cancelled: the folder stays

    ASSERT_EQ(1, dialogs.saveDialogs.size());
    // Nothing is remembered yet, so the first dialog starts in the home folder. The save then sets
    // the folder for both commands: the load starts there, and so does the second save.
    EXPECT_EQ(QDir::homePath(), dialogs.saveDialogs[0].startFolder);
    ASSERT_EQ(1, dialogs.openDialogs.size());
    EXPECT_EQ(dir.filePath("backups"), dialogs.openDialogs[0].startFolder);
    dialogs.answers << path;
    controller.SaveToFile();
    EXPECT_EQ(dir.filePath("backups"), dialogs.saveDialogs[1].startFolder);
}

// Commands that succeed say so in the status bar, naming the file.
TEST_F(SettingsMenu, SuccessfulCommandsLeaveANoteNamingTheFile) {
    QStringList notes;
    // The callback fills a list local to the test, while the controller belongs to the fixture and
    // lives longer. No command may run with this callback once the test body has ended.
    controller.SetStatusNote([&](const QString& text, int ms) {
        notes << text;
        EXPECT_GT(ms, 0);  // for a few seconds
    });
    const QString path = dir.filePath("set.bin");
    // This string hides the fixture's store for the rest of the test. The notes show the path with
    // the platform's own separators, so the expected text is converted the same way.
    const QString store = QDir::toNativeSeparators(SettingsStore::DefaultFilePath());
    dialogs.answers << path << path;
    controller.SaveToFile();
    controller.LoadFromFile();
    controller.SaveToRegistry();
    controller.LoadFromRegistry();
    controller.ReadAllSettings();
    EXPECT_EQ((QStringList{
                  "Установки контроллера записаны в файл " + path,
                  "Установки контроллера загружены из файла " + path,
                  "Установки контроллера сохранены в " + store,
                  "Установки контроллера загружены из " + store + " и записаны в контроллер",
                  "Установки считаны из контроллера",
              }),
              notes);
    EXPECT_EQ(QStringList{}, dialogs.messages);

    // A failure is told in its box and leaves no note.
    notes.clear();
    dialogs.answers << dir.filePath("missing/set.bin");
    controller.SaveToFile();
    // From here the unit keeps silent, so the read below gets no reply and shows the second of the
    // two boxes.
    ASSERT_TRUE(unit.Control("fault silent rate 1").startsWith("ok"));
    controller.ReadAllSettings();
    EXPECT_EQ(QStringList{}, notes);
    EXPECT_EQ(2, dialogs.messages.size());
}

// No answers are queued, so both dialogs come back cancelled. The 777 shows that the document is
// untouched, and the empty folder that no file was made.
TEST_F(SettingsMenu, CancelledFileDialogsDoNothing) {
    doc.Unit().Settings.TankTempMax = 777;
    controller.SaveToFile();
    controller.LoadFromFile();
    EXPECT_EQ(1, dialogs.saveDialogs.size());
    EXPECT_EQ(1, dialogs.openDialogs.size());
    EXPECT_EQ(QStringList{}, dialogs.messages);
    EXPECT_EQ(777, doc.Unit().Settings.TankTempMax);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SettingsMenu, FileErrorsAreShown) {
    QFile shortFile(dir.filePath("short.bin"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(10, '\0'));
    shortFile.close();
    // The first path goes to the load and the second to the save, so the two messages are expected
    // in that order.
    dialogs.answers << shortFile.fileName() << dir.filePath("none/x.bin");
    controller.LoadFromFile();
    controller.SaveToFile();
    EXPECT_EQ((QStringList{"Ошибка при чтении файла", "Error open " + dir.filePath("none/x.bin")}),
              dialogs.messages);
}

TEST_F(SettingsMenu, UnitCommandsWorkAgainstTheUnit) {
    controller.ReadFirmwareVersion();
    EXPECT_EQ(
        (QStringList{"Версия прошивки:   1.  3\nЭта программа работает с версией прошивки 1.2"}),
        dialogs.messages);
    // A successful version query also speaks through a message box, so the list is emptied before
    // the commands that are expected to stay quiet.
    dialogs.messages.clear();

    doc.Unit().Settings.TankTempMax = 1000;
    controller.WriteAllSettings();
    controller.CommitEeprom();
    doc.Unit().Settings = BlockSettings{};
    controller.ReadAllSettings();
    EXPECT_EQ(QStringList{}, dialogs.messages);
    EXPECT_EQ(1000, doc.Unit().Settings.TankTempMax);
    EXPECT_EQ(3, doc.Unit().Settings.FwVersionMinor);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST_F(SettingsMenu, RegistrySaveThenLoadWritesTheRecordToTheUnit) {
    doc.Unit().Settings.ColTempMax = 1111;
    controller.SaveToRegistry();
    EXPECT_EQ(RecordBytes(doc.Unit().Settings),
              store.ReadBinary(ks::kSection, ks::kBlockCurSet).value_or(QByteArray()));
    EXPECT_EQ(0u, unit.Requests());

    doc.Unit().Settings = BlockSettings{};
    // Loading fills the document and also writes to the unit. The count was 0 up to here, so the
    // 18 requests belong to this one call.
    controller.LoadFromRegistry();
    EXPECT_EQ(QStringList{}, dialogs.messages);
    EXPECT_EQ(1111, doc.Unit().Settings.ColTempMax);
    // Eight blocks and the state byte, then their read-back.
    EXPECT_EQ(18u, unit.Requests());
}

TEST_F(SettingsMenu, MenuAndToolbarItemsAreEnabledAndRunTheCommands) {
    MainMenu menu;
    controller.Connect(menu);
    for (int id :
         {cmd::kComPort, cmd::kFirmwareVersion, cmd::kReadAllSettings, cmd::kWriteAllSettings,
          cmd::kCommitEeprom, cmd::kSaveToRegistry, cmd::kLoadFromRegistry, cmd::kSaveToFile,
          cmd::kLoadFromFile, cmd::kSaveFileButton, cmd::kLoadFileButton})
        EXPECT_TRUE(menu.Action(id)->isEnabled()) << id;

    menu.Action(cmd::kFirmwareVersion)->trigger();
    EXPECT_EQ(1, dialogs.messages.size());
    // The toolbar button and the menu item lead to the same command, so two triggers give two save
    // dialogs. Both are cancelled, as no path is queued.
    menu.Action(cmd::kSaveFileButton)->trigger();
    menu.Action(cmd::kSaveToFile)->trigger();
    EXPECT_EQ(2, dialogs.saveDialogs.size());
    menu.Action(cmd::kLoadFileButton)->trigger();
    menu.Action(cmd::kLoadFromFile)->trigger();
    EXPECT_EQ(2, dialogs.openDialogs.size());
    menu.Action(cmd::kLoadFromRegistry)->trigger();
    EXPECT_EQ("Нет в реестре", dialogs.messages.back().toStdString());
}

// The wait cursor is up during the exchanges of "read all" and "EEPROM" only,
// and gone before any message.
TEST(SettingsMenuCursor, WaitCursorWhereTheCommandsSayAndNeverUnderAMessage) {
    struct Case {
        const char* name;
        std::function<void(SettingsMenuController&)> run;
        bool waitCursor;
        QStringList messages;
    };
    // The first two commands hold the wait cursor during their exchanges, the last two do not.
    // "write all" expects two messages, since failures of the record and of the state byte are
    // reported separately.
    const Case cases[] = {
        {"read all", &SettingsMenuController::ReadAllSettings, true, {"Ошибка чтения из блока 1"}},
        {"EEPROM",
         &SettingsMenuController::CommitEeprom,
         true,
         {"Ошибка команды записи в ПЗУ блока"}},
        {"firmware",
         &SettingsMenuController::ReadFirmwareVersion,
         false,
         {"Ошибка при чтении данных из блока"}},
        {"write all",
         &SettingsMenuController::WriteAllSettings,
         false,
         {"Ошибка при записи данных в блок", "Ошибка при записи статуса в блок "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        SettingsStore store;
        Document doc(store);
        FakeLine line;  // nothing answers
        QList<bool> cursorDuringExchange;
        // The responder runs when the link sends bytes, that is, while an exchange is under way.
        // It notes the cursor and sends nothing back, so the command ends in its error.
        // overrideCursor gives null when none is set, hence the check before shape().
        line.SetResponder([&](const std::vector<std::uint8_t>&, FakeLine&) {
            const QCursor* cursor = QApplication::overrideCursor();
            cursorDuringExchange << (cursor && cursor->shape() == Qt::WaitCursor);
        });
        BlockLink link(line);
        Rs232Port port(store);
        QWidget window;
        SettingsMenuController controller(doc, link, port, store, &window);

        c.run(controller);

        // The loop below would pass on an empty list, so at least one exchange is required first.
        ASSERT_FALSE(cursorDuringExchange.isEmpty());
        for (bool shown : cursorDuringExchange)
            EXPECT_EQ(c.waitCursor, shown);
        EXPECT_EQ(c.messages, dialogs.messages);
        for (bool shown : dialogs.cursorAtMessages)
            EXPECT_FALSE(shown);
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    }
}

// Start-up and opening a document by name: the stored record goes to the
// unit and onto the form.
class Activation : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(unit.StartPty()); }
    // The check covers a test that ends before Start has made the application. ExitInstance runs
    // while dialogs and unit, both declared above app, still exist.
    void TearDown() override {
        if (app)
            app->ExitInstance();
    }
    // The exchange with the unit runs as jobs of the main window, so its requests can be counted
    // only after the wait. A failed assertion here leaves Start, not the test that called it. app
    // is assigned before InitInstance, so TearDown shuts it down even when that fails.
    void Start(const QString& device) {
        RunOptions options;
        options.port = device;
        app = std::make_unique<Application>(options);
        ASSERT_TRUE(app->InitInstance());
        ASSERT_TRUE(WaitForFrameJobs(*app->Window()));
    }

    RecordingDialogs dialogs;
    SimUnit unit{Quiet()};
    std::unique_ptr<Application> app;
};

TEST_F(Activation, EmptyConfigShowsNotInRegistryOnceAndSendsNothing) {
    Start(unit.DevicePath());
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_EQ(SettingsMenuController::NoRecordText(SettingsStore::DefaultFilePath()),
              dialogs.messages.front());
    EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("Нет в реестре\n")));
    // Without a stored record the unit is not even read, while a usable record costs at least the
    // 9 requests of a read.
    EXPECT_EQ(0u, unit.Requests());
    EXPECT_EQ(BlockSettings{}, app->Doc()->Unit().Settings);
}

// The box tells how to store the settings; once seen, it offers not to come
// back, and stays away when the operator ticks that.
TEST_F(Activation, TheNoRecordBoxOffersNotToComeBackOnceSeen) {
    const auto restart = [this] {
        // The old application is destroyed before Start builds the next; assigning over it would
        // construct the new one first. The recorder and the unit stay, so the counts below add up
        // over the runs.
        app->ExitInstance();
        app.reset();
        Start(unit.DevicePath());
    };
    Start(unit.DevicePath());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].endsWith(
        QStringLiteral("\nСохранить их: «Установки» → «Сохранить текущие установки в registry» "
                       "или кнопка «Выход» на форме.")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.checks.isEmpty());

    // Left unticked, the box returns at the next start. Over the four starts the messages count 1,
    // 2, 3, 3 and the checks 0, 1, 2, 2: the tick in the third takes effect in the fourth.
    dialogs.checkAnswers = {false};
    restart();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.checks, QStringList{"Больше не показывать"});

    dialogs.checkAnswers = {true};
    restart();
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.checks.size(), 2);

    restart();
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.checks.size(), 2);
    EXPECT_EQ(0u, unit.Requests());
}

// A stored record that differs from what the unit holds (the simulated unit
// starts with the defaults).
BlockSettings StoredTankAt70() {
    // Has to run before Start, which looks for the record. Temperatures are held in sixteenths of
    // a degree: 40 x 16 = 640.
    BlockSettings stored;
    stored.TankTempMax = 640;  // 40 °C
    stored.TankMode = 1;
    stored.TankPwmSet = 70;
    SettingsStore().WriteBinary(ks::kSection, ks::kBlockCurSet, RecordBytes(stored));
    return stored;
}

TEST_F(Activation, DifferentUnitAsksAndWritesTheStoredRecordOnlyWhenTold) {
    const BlockSettings stored = StoredTankAt70();
    dialogs.yesNoAnswers = {true};  // "Записать сохранённые"
    Start(unit.DevicePath());
    ASSERT_EQ(1, dialogs.questions.size());
    const QString question = dialogs.questions.front();
    EXPECT_TRUE(
        question.contains(QStringLiteral("Режим бака: сохранено Мощн. (%ШИМ), в "
                                         "контроллере Отключен")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("ТбМакс: сохранено 40 °C")))
        << question.toStdString();
    EXPECT_EQ(QStringList{}, dialogs.messages);
    // The read of the unit, the write and its read-back.
    EXPECT_EQ(27u, unit.Requests());
    EXPECT_EQ(stored, app->Doc()->Unit().Settings);
    ControlForm& form = *app->Window()->controlForm;
    // Limit 2 shows TankTempMax in degrees, 640 / 16 = 40. Filling the form from the document must
    // not mark it as edited, hence the check on FormDirty.
    EXPECT_EQ("40", form.LimitEdit(2)->text().toStdString());
    EXPECT_EQ("70", form.TankValueEdit()->text().toStdString());
    EXPECT_FALSE(form.FormDirty());

    // Now the unit holds the record: opening by name reads it and sends nothing.
    form.LimitEdit(2)->setText("55");
    // The 55 typed above was never applied, so reopening replaces it with the 40 read from the
    // unit. The count goes from 27 to 36, one read of 9, and no second question comes up because
    // both sides agree.
    app->OpenDocumentFile(QStringLiteral("/tmp/run.dat"));
    ASSERT_TRUE(WaitForFrameJobs(*app->Window()));
    EXPECT_EQ(36u, unit.Requests());
    EXPECT_EQ(1, dialogs.questions.size());
    EXPECT_EQ("40", form.LimitEdit(2)->text().toStdString());
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

// A stored record of the right length with garbage inside is told, with its
// impossible values marked, and never offered for writing.
TEST_F(Activation, AStoredRecordOutOfRangeIsToldAndNotWritten) {
    BlockSettings stored;
    // The index counts from 0 and the text from 1, so 111 is shown as 112 and the unit's 0 as 1.
    stored.TankThermIndex = 111;
    stored.ValvePwmPeriod = 34623;
    SettingsStore().WriteBinary(ks::kSection, ks::kBlockCurSet, RecordBytes(stored));
    // A yes is queued although no question is expected: if one came up all the same, the record
    // would be written and the count would pass 9.
    dialogs.yesNoAnswers = {true};
    Start(unit.DevicePath());
    EXPECT_EQ(QStringList{}, dialogs.questions);
    ASSERT_EQ(1, dialogs.messages.size());
    EXPECT_TRUE(dialogs.messages.front().contains(
        QStringLiteral("Номер термометра бака: сохранено 112 — недопустимо, в контроллере 1")))
        << dialogs.messages.front().toStdString();
    EXPECT_EQ(9u, unit.Requests()) << "the unit was read, nothing written";
    EXPECT_EQ(BlockSettings{}.TankThermIndex, app->Doc()->Unit().Settings.TankThermIndex);
}

TEST_F(Activation, KeepingTheUnitsSettingsTakesThemAndSendsNothing) {
    StoredTankAt70();
    dialogs.yesNoAnswers = {false};  // "Оставить как в контроллере"
    Start(unit.DevicePath());
    ASSERT_EQ(1, dialogs.questions.size());
    EXPECT_EQ(9u, unit.Requests());  // the eight blocks and the state byte, read
    const BlockSettings defaults;
    EXPECT_EQ(defaults.TankMode, app->Doc()->Unit().Settings.TankMode);
    EXPECT_EQ(defaults.TankTempMax, app->Doc()->Unit().Settings.TankTempMax);
    EXPECT_EQ(QString::number(defaults.TankTempMax / 16.0),
              app->Window()->controlForm->LimitEdit(2)->text());
    EXPECT_EQ(QStringList{}, dialogs.messages);
}

TEST_F(Activation, StoredRecordWithoutUnitWritesNothingAndSaysSoInTheStatusBar) {
    BlockSettings stored;
    stored.ColTempMax = 900;
    SettingsStore().WriteBinary(ks::kSection, ks::kBlockCurSet, RecordBytes(stored));

    // The device does not exist, yet InitInstance has to succeed, as Start asserts. With no unit
    // to compare against, the document takes the stored record, so the 900 stays.
    Start(QStringLiteral("/nonexistent/korvel-tty"));
    EXPECT_EQ(QStringList{}, dialogs.messages);
    EXPECT_EQ(QStringList{}, dialogs.questions);
    EXPECT_TRUE(app->Window()->StatusPanes()->currentMessage().startsWith(
        QStringLiteral("Контроллер не отвечает")));
    EXPECT_EQ(900, app->Doc()->Unit().Settings.ColTempMax);
}

TEST_F(Activation, RecordOfAnotherSizeIsRefusedAndNothingSent) {
    // One byte short of the 122 that a saved parameter file has. The length is checked before the
    // unit is contacted, so not even a read goes out.
    SettingsStore().WriteBinary(ks::kSection, ks::kBlockCurSet, QByteArray(121, '\x01'));
    Start(unit.DevicePath());
    EXPECT_EQ(QStringList{"Размер данных не соответствует нужному"}, dialogs.messages);
    EXPECT_EQ(0u, unit.Requests());
}

// "Применить" on the form writes to the unit only while the menu's check
// mark is on.
TEST_F(Activation, ApplyWritesToTheUnitOnlyWithAutoWriteOn) {
    // The store holds no record here, so start-up sends nothing and the counts below begin at 0.
    Start(unit.DevicePath());
    MainWindow& frame = *app->Window();
    QAction* autoWrite = frame.Menu().Action(cmd::kAutoWrite);
    ASSERT_TRUE(autoWrite->isChecked());
    ControlForm& form = *frame.controlForm;

    // 45 degrees become 45 x 16 = 720 in the document, even while the write to the unit is
    // switched off.
    form.LimitEdit(2)->setText("45");
    autoWrite->trigger();
    EXPECT_FALSE(autoWrite->isChecked());
    form.ApplyButton()->click();
    EXPECT_EQ(720, app->Doc()->Unit().Settings.TankTempMax);
    EXPECT_EQ(0u, unit.Requests());

    autoWrite->trigger();
    EXPECT_TRUE(autoWrite->isChecked());
    form.ApplyButton()->click();
    ASSERT_TRUE(WaitForFrameJobs(frame));
    EXPECT_EQ(18u, unit.Requests());  // the write and its read-back

    // Without the read-back the write alone goes out.
    QAction* verify = frame.Menu().Action(cmd::kVerifyWrites);
    ASSERT_TRUE(verify->isChecked());
    // The switch is stored at once as 0 and holds for the next apply, which adds 9 requests to the
    // 18 instead of another 18.
    verify->trigger();
    EXPECT_EQ(0, SettingsStore().ReadInt(ks::kSection, ks::kVerifyWrites));
    form.ApplyButton()->click();
    ASSERT_TRUE(WaitForFrameJobs(frame));
    EXPECT_EQ(27u, unit.Requests());
}

}  // namespace

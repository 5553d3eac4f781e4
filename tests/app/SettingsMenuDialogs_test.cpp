// The widget dialogs themselves, as the operator gets them: the file dialogs
// of the settings commands, the data log and the comments file, and the boxes.
#include "app/SettingsMenuController.h"
#include "desktop/RecentFolders.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/SettingsStore.h"
#include "tests/link/FakeLine.h"
#include "tests/support/Wait.h"
#include "ui/common/MessageBox.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/dialogs/CommentsDialog.h"
#include "ui/form/LogControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Answers the modal dialogs as they come up (or come back to the top), one
// step for each, in order. A dialog left unanswered is closed after a while,
// so that no test hangs.
class ModalSteps : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    // Has to be constructed before the call that opens the dialog. That call blocks in the
    // dialog's own event loop, and the timer firing inside that loop is what gets the steps taken.
    explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps)) {
        clock_.start();
        connect(&timer_, &QTimer::timeout, this, &ModalSteps::Poll);
        timer_.start(10);
    }

    // Also false when a dialog had to be closed for want of an answer, so an unexpected extra
    // question shows up here even with no steps left. A step counts as taken once its dialog is
    // seen, whether or not its own checks pass.
    bool AllTaken() const { return steps_.empty() && !gaveUp_; }

private:
    // A step is due when the active modal widget differs from the one seen at the last poll. In
    // the refused replacement this gives the file dialog, the question and the file dialog again:
    // three changes for three steps.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        const bool changed = modal != previous_;
        previous_ = modal;
        if (!modal)
            return;
        if (changed && !steps_.empty()) {
            clock_.restart();
            Step step = std::move(steps_.front());
            // Removed before it runs, because the step may open another dialog whose loop calls
            // Poll again, and that call must find the next step in front.
            steps_.pop_front();
            // Run from its own event, so that a dialog the step opens is
            // polled for meanwhile.
            QTimer::singleShot(0, modal, [step, modal] { step(modal); });
            return;
        }
        // Counted from the last step taken, not from when this dialog came up. It ends a dialog
        // that has no step left or whose step didn't close it, so the blocked call returns and the
        // test reaches its checks.
        if (clock_.elapsed() > kPatienceMs) {
            gaveUp_ = true;
            modal->close();
        }
    }

    static constexpr qint64 kPatienceMs = 10000;
    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer clock_;
    // Turns null when the dialog is deleted, so a new dialog that happens to get the same address
    // still counts as a change.
    QPointer<QWidget> previous_;
    bool gaveUp_ = false;
};

// Filled by a step while the dialog is open and read after the call that opened it has returned.
// The initial values are also what a test sees if the step never ran, one reason to check
// AllTaken() as well.
struct SeenFileDialog {
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString selected;
    bool save = false;
    bool asksBeforeOverwriting = false;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
};

// Notes what the file dialog shows, then chooses `name` in `folder` (or
// cancels when `name` is empty).
ModalSteps::Step ChooseFile(SeenFileDialog& seen, const QString& folder, const QString& name) {
    // `seen` is held by reference and must outlive the steps; the folder and name are copied,
    // since callers pass temporaries such as dir.path().
    return [&seen, folder, name](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // A failed assertion leaves this lambda but not the test; the dialog then stays up until
        // Poll's time limit closes it.
        ASSERT_NE(nullptr, dialog) << widget->metaObject()->className();
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        seen.defaultSuffix = dialog->defaultSuffix();
        // value(0) is an empty string when nothing is preselected, so this also works for a dialog
        // that proposes no name.
        seen.selected = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        seen.save = dialog->acceptMode() == QFileDialog::AcceptSave;
        seen.asksBeforeOverwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        seen.fileMode = dialog->fileMode();
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // The folder goes first, because selectFile() below gets a bare name that is meant to be
        // found in it.
        dialog->setDirectory(folder);
        // The name field takes a selected name only while it has no focus.
        if (QWidget* focus = dialog->focusWidget())
            focus->clearFocus();
        dialog->selectFile(name);
        // accept() is protected in QFileDialog but public and virtual in QDialog, so the cast
        // still runs the file dialog's version, overwrite question included. That question is
        // modal in turn: this call returns only after the next step has answered it.
        static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
    };
}

// Presses `button` of the message box that comes up, noting its text.
ModalSteps::Step Press(QMessageBox::StandardButton button, QString& text) {
    return [button, &text](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(nullptr, box) << widget->metaObject()->className();
        text = box->text();
        // button() gives null for a button the box doesn't have, so a wrong set of buttons fails
        // here instead of crashing on the click.
        ASSERT_NE(nullptr, box->button(button));
        box->button(button)->click();
    };
}

// The marker keeps a file that can't be opened apart from an empty one.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class WidgetDialogs : public testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test writes to a folder that
    // wasn't created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Later members are built from earlier ones, so the order of declaration matters: line before
    // link, and the window and the rest before the controller. Destruction runs backwards and
    // takes the controller first.
    QTemporaryDir dir;
    SettingsStore store;
    Document doc{store};
    FakeLine line;
    BlockLink link{line};
    Rs232Port port{store};
    QWidget window;
    SettingsMenuController controller{doc, link, port, store, &window};
};

TEST_F(WidgetDialogs, ParameterFileSaveAsksBeforeReplacingAndAddsTheExtension) {
    const QString path = Path("old.bin");
    {
        // The inner scope closes the file, so its text is on disk before the dialog looks at it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    doc.Unit().Settings.TankTempMax = 555;
    SeenFileDialog seen;
    QString question;
    // The name is typed as "old"; the default suffix makes it old.bin, which exists, and so the
    // question comes as a second modal dialog.
    ModalSteps steps({ChooseFile(seen, dir.path(), "old"), Press(QMessageBox::Yes, question)});

    controller.SaveToFile();

    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ("Запись параметров контроллера в файл", seen.title.toStdString());
    EXPECT_EQ((QStringList{"Файлы параметров (*.bin)", "Все файлы (*.*)"}), seen.filters);
    EXPECT_EQ("bin", seen.defaultSuffix.toStdString());
    EXPECT_EQ("ФайлПараметровКонтроллера.bin", seen.selected.toStdString());
    EXPECT_TRUE(seen.save);
    EXPECT_TRUE(seen.asksBeforeOverwriting);
    EXPECT_TRUE(question.contains("old.bin")) << question.toStdString();
    const BlockSettingsRecord record = StoreBlockSettings(doc.Unit().Settings);
    // Comparing byte arrays covers their length too: the file has to be exactly the first 122
    // bytes of the record, with nothing after them.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.data()), 122), ReadFile(path));
}

TEST_F(WidgetDialogs, ParameterFileSaveKeepsTheOldFileWhenReplacingIsRefused) {
    const QString path = Path("old.bin");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    SeenFileDialog seen;
    QString question;
    // Refused, the dialog stays for another choice; then cancelled.
    ModalSteps steps({ChooseFile(seen, dir.path(), "old.bin"), Press(QMessageBox::No, question),
                      [](QWidget* widget) { static_cast<QDialog*>(widget)->reject(); }});

    controller.SaveToFile();

    // An unchanged file alone would prove little, as a plain cancel leaves it unchanged too; the
    // question must really have been asked.
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ("old content", ReadFile(path).toStdString());
}

TEST_F(WidgetDialogs, ANameTypedWithoutTheExtensionOpensTheFileWithIt) {
    const struct {
        const char* typed;
        std::vector<const char*> files;
        const char* opened;
    } cases[] = {
        {"set", {"set.bin"}, "set.bin"},
        // A file of that very name wins.
        {"set", {"set", "set.bin"}, "set"},
        {"set.bin", {"set.bin"}, "set.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir folder;
        for (const char* name : c.files) {
            QFile file(folder.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        SeenFileDialog seen;
        ModalSteps steps({ChooseFile(seen, folder.path(), QString::fromUtf8(c.typed))});
        // Asks the dialog directly and not through the controller, as the files are empty and just
        // the returned path matters.
        const QString chosen = OperatorDialogs::Current().OpenFileName(
            &window, SettingsMenuController::SettingsRecordFileDialog(false));
        EXPECT_TRUE(steps.AllTaken());
        EXPECT_EQ(folder.filePath(QString::fromUtf8(c.opened)), chosen);
    }
}

TEST_F(WidgetDialogs, ParameterFileLoadOffersExistingFilesOnly) {
    doc.Unit().Settings.TankTempMax = 321;
    QFile file(Path("set.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const BlockSettingsRecord record = StoreBlockSettings(doc.Unit().Settings);
    file.write(reinterpret_cast<const char*>(record.data()), 122);
    // The object lives to the end of the test, so it is closed by hand; otherwise buffered bytes
    // might be missing when the controller reads the file.
    file.close();
    // Without this reset the final check for 321 would pass even if nothing had been loaded.
    doc.Unit().Settings = BlockSettings{};

    SeenFileDialog seen;
    ModalSteps steps({ChooseFile(seen, dir.path(), "set.bin")});
    controller.LoadFromFile();

    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ("Чтение параметров контроллера из файла", seen.title.toStdString());
    EXPECT_EQ((QStringList{"Файлы параметров (*.bin)", "Все файлы (*.*)"}), seen.filters);
    // The open dialog adds the extension itself, only where no file has the typed name.
    EXPECT_EQ("", seen.defaultSuffix.toStdString());
    EXPECT_FALSE(seen.save);
    EXPECT_EQ(QFileDialog::ExistingFile, seen.fileMode);
    EXPECT_EQ(321, doc.Unit().Settings.TankTempMax);
}

// A file that is there is asked about afterwards, added to or replaced, not
// by the dialog.
TEST_F(WidgetDialogs, LogFileDialogStartsAtTheLastNameAndLeavesAnExistingFileToTheLog) {
    SeenFileDialog seen;
    // The empty name makes the step cancel the dialog, which must give back an empty path.
    ModalSteps steps({ChooseFile(seen, dir.path(), QString())});
    const QString chosen = OperatorDialogs::Current().SaveFileName(
        &window, LogControls::LogFileDialog(QStringLiteral("DataLog")));

    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ(QString(), chosen);
    EXPECT_EQ("Файл данных", seen.title.toStdString());
    EXPECT_EQ((QStringList{"Текстовые файлы (*.txt)", "Все файлы (*.*)"}), seen.filters);
    EXPECT_EQ("txt", seen.defaultSuffix.toStdString());
    EXPECT_EQ("DataLog.txt", seen.selected.toStdString());
    EXPECT_TRUE(seen.save);
    EXPECT_FALSE(seen.asksBeforeOverwriting);
}

// The names the dialog lists in its folder.
QStringList ListedNames(QFileDialog& dialog) {
    // Qt's own widget dialog keeps its file model as a child object. The model reads folders in
    // the background, so a call made too early may return too few names; callers wait for a known
    // name first. Sorting makes the result independent of the order shown.
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (model == nullptr)
        return {};
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names << model->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

TEST_F(WidgetDialogs, AllFilesListsNamesWithoutADotAndTheDialogOpensInTheRememberedFolder) {
    for (const char* name : {"setpoints", "still.bin", "notes.txt"}) {
        QFile file(Path(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RecentFolders(store).Remember(FileKind::SettingsRecordFile, Path("still.bin"));

    QStringList onlyBin;
    QStringList everyFile;
    QString startedIn;
    QString allFilesLabel;
    ModalSteps steps({[&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(nullptr, dialog);
        startedIn = dialog->directory().absolutePath();
        // The result of the wait isn't checked: if the name never appears, the comparison of
        // onlyBin at the end fails and prints what was listed.
        WaitFor([&] { return ListedNames(*dialog).contains("still.bin"); });
        onlyBin = ListedNames(*dialog);
        // The operator picks the second filter in the list of file types.
        QComboBox* types = nullptr;
        // The list of file types is recognised by its content, two entries with the all-files
        // filter second, because the dialog may hold other combo boxes.
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            if (box->count() == 2 && box->itemText(1).startsWith("Все файлы"))
                types = box;
        }
        ASSERT_NE(nullptr, types);
        types->setFocus();
        // A key press counts as the user's choice and makes the combo box emit activated().
        // Calling setCurrentIndex() would change the text without that signal, which the dialog
        // relies on to switch filters.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(types, &down);
        allFilesLabel = types->currentText();
        WaitFor([&] { return ListedNames(*dialog).contains("setpoints"); });
        everyFile = ListedNames(*dialog);
        // and clicks the file in the list.
        auto* model = dialog->findChild<QFileSystemModel*>();
        // Passes over views of other models, such as the sidebar, and whichever of the list and
        // detail views is hidden. Making an entry current also selects it, as a click would.
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
            if (view->model() == model && view->isVisible())
                view->setCurrentIndex(model->index(Path("setpoints")));
        }
        static_cast<QDialog*>(dialog)->accept();
    }});
    const QString chosen =
        RecentFolderDialogs(store, FileKind::SettingsRecordFile)
            .OpenFileName(&window, SettingsMenuController::SettingsRecordFileDialog(false));

    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ(dir.path(), startedIn);
    EXPECT_EQ((QStringList{"still.bin"}), onlyBin);
    EXPECT_EQ("Все файлы (*.*)", allFilesLabel.toStdString());
    EXPECT_EQ((QStringList{"notes.txt", "setpoints", "still.bin"}), everyFile);
    EXPECT_EQ(Path("setpoints"), chosen);
}

TEST_F(WidgetDialogs, MessageBoxHasTheProgramsCaptionAndOnlyAnOkButton) {
    QString caption;
    QMessageBox::StandardButtons buttons;
    QString text;
    ModalSteps steps({[&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(nullptr, box);
        caption = box->windowTitle();
        // The whole set is kept, so that any button besides OK makes the comparison fail.
        buttons = box->standardButtons();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    }});
    ShowMessage(&window, QStringLiteral("Ошибка при записи статуса в блок "));

    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ("Korvel", caption.toStdString());
    EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), buttons);
    EXPECT_EQ("Ошибка при записи статуса в блок ", text.toStdString());
}

TEST_F(WidgetDialogs, CommentsFileDialogChoosesAnExistingFileWithoutAsking) {
    const QString existing = Path("comments.txt");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SeenFileDialog seen;
    // One step is enough here: a question about replacing would be a second modal dialog with no
    // step left, closed at the time limit, and AllTaken() would then be false.
    ModalSteps steps({ChooseFile(seen, dir.path(), QStringLiteral("comments.txt"))});
    const QString chosen = OperatorDialogs::Current().SaveFileName(
        &window, CommentsDialog::CommentsFileDialog(QStringLiteral("Comments")));

    EXPECT_TRUE(steps.AllTaken()) << "no question about replacing";
    EXPECT_EQ(existing, chosen);
    EXPECT_EQ("Файл комментариев", seen.title.toStdString());
    EXPECT_EQ((QStringList{"Текстовые файлы (*.txt)", "Все файлы (*.*)"}), seen.filters);
    EXPECT_EQ("txt", seen.defaultSuffix.toStdString());
    EXPECT_TRUE(seen.selected.startsWith("Comments")) << seen.selected.toStdString();
    EXPECT_FALSE(seen.asksBeforeOverwriting);
}

TEST_F(WidgetDialogs, NoticeReturnsAtOnceAndStaysUpUntilClosed) {
    // No ModalSteps is needed, since the call returns with the box still open and the test can
    // look for it among the top-level widgets.
    OperatorDialogs::Current().Notice(&window, QStringLiteral("Блок не ответил"));
    auto notice = [] {
        QMessageBox* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible())
                found = box;
        }
        return found;
    };
    QPointer<QMessageBox> box = notice();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Korvel", box->windowTitle().toStdString());
    EXPECT_EQ("Блок не ответил", box->text().toStdString());
    EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), box->standardButtons());
    box->button(QMessageBox::Ok)->click();
    // The pointer turns null when the box is deleted, not merely hidden, so closed notices don't
    // pile up under the window. Deletion may come some time after the click, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return box.isNull(); }));
}

TEST_F(WidgetDialogs, YesNoQuestionAnswersWithTheButtonPressed) {
    QString first, second;
    // One question gets No and the other Yes, so an answer that ignores the button fails.
    ModalSteps steps({Press(QMessageBox::No, first), Press(QMessageBox::Yes, second)});
    EXPECT_FALSE(OperatorDialogs::Current().AskYesNo(&window, CommentsDialog::kCloseFileQuestion));
    EXPECT_TRUE(OperatorDialogs::Current().AskYesNo(&window, CommentsDialog::kCloseDialogQuestion));
    EXPECT_TRUE(steps.AllTaken());
    EXPECT_EQ(CommentsDialog::kCloseFileQuestion, first);
    EXPECT_EQ(CommentsDialog::kCloseDialogQuestion, second);
}

}  // namespace

// Reading /proc/kmsg blocks until the kernel logs something: a dialog that looks
// inside files to name their types would freeze the window in that folder.
TEST_F(WidgetDialogs, ListingSystemFilesDoesNotFreezeTheDialog) {
    // The file is normally readable by root alone. Without that right an attempt to open it fails
    // at once and cannot block, so there would be nothing to test.
    if (!QFileInfo(QStringLiteral("/proc/kmsg")).isReadable())
        GTEST_SKIP() << "/proc/kmsg cannot be read here";
    std::atomic<bool> finished{false};
    // A frozen dialog blocks this thread and its timers, ModalSteps included, so the time limit
    // has to be kept by another thread. Sixty seconds leaves ModalSteps' ten to deal first with a
    // dialog that is merely left open.
    std::thread watchdog([&finished] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!finished && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!finished) {
            std::fputs("the file dialog froze listing /proc\n", stderr);
            // Ends the process at once, without destructors or exit handlers, which could get
            // stuck on the blocked thread. Tests still to come in this process don't run.
            std::_Exit(1);
        }
    });
    bool listed = false;
    ModalSteps steps({[&listed](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(nullptr, dialog);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(nullptr, model);
        // Connected before the folder is changed, so the signal for /proc can't be missed. The
        // signal may also come for the folder the dialog opened in, which the path check drops.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                         [dialog, &listed](const QString& path) {
                             if (path != QStringLiteral("/proc"))
                                 return;
                             listed = true;
                             // Let the entries' details arrive before closing.
                             QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
                         });
        dialog->setDirectory(QStringLiteral("/proc"));
    }});

    controller.LoadFromFile();

    // Must be set before the join, or the watchdog would run to its deadline and end the process.
    // The checks wait until after the join, since leaving the test with the thread still joinable
    // would call std::terminate.
    finished = true;
    watchdog.join();
    EXPECT_TRUE(listed);
    EXPECT_TRUE(steps.AllTaken());
}

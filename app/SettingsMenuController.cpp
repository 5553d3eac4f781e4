/*
 * Turns the settings commands into exchanges with the unit and applies their outcome to the
 * document. An exchange is a UnitJob in two halves joined by a shared state on the heap: `work`
 * sees only the link and that state, and `done` updates the document and speaks to the operator.
 * Writes of the settings record pass through PostWrite, which copies the document's record, so a
 * caller must put the wanted record there first. Activate chains the start-up steps: interrupted
 * write, stored record, read of the unit, then the comparison in OnUnitSettingsRead.
 */
#include "app/SettingsMenuController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "engine/DirectJobRunner.h"
#include "engine/SettingsCommands.h"
#include "engine/SettingsDifferences.h"
#include "engine/UnitCommands.h"
#include "engine/WriteMarker.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/SettingsRecord.h"
#include "model/UnitSettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "ui/common/JobGate.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/settings/PortDialog.h"

#include <QAction>
#include <QDir>
#include <QWidget>

#include <memory>

namespace {
// A command's job: `work` gets the link and the copy of the record taken
// when the command started; the messages are told when it is done.
struct CommandState {
    // The input of a write or the target of a read; commands that move no settings leave it at its
    // defaults.
    BlockSettings settings;
    // Filled by `work` and read by `done`.
    CommandResult result;
};

// The commands that talk to the unit, and those that replace the record a
// read from the unit would overwrite when it ends.
bool WaitsForJobs(int id) {
    // The two save commands are absent: they only read the document's record, so they stay enabled
    // during a job. The port dialog is listed because it works on the port that a job may be
    // using.
    switch (id) {
        case cmd::kLoadFromFile:
        case cmd::kLoadFileButton:
        case cmd::kComPort:
        case cmd::kFirmwareVersion:
        case cmd::kReadAllSettings:
        case cmd::kWriteAllSettings:
        case cmd::kCommitEeprom:
        case cmd::kLoadFromRegistry:
            return true;
        default:
            return false;
    }
}

// A unit that did not answer at start-up: said until the operator acts.
constexpr int kSilentUnitNoteMs = 60000;
}  // namespace

SettingsMenuController::SettingsMenuController(Document& doc, JobGate& jobs, Rs232Port& port,
                                               SettingsStore& store, QWidget* window)
    : QObject(window), doc_(doc), jobs_(jobs), port_(port), store_(store), window_(window) {
    connect(&jobs_, &JobGate::busyChanged, this, &SettingsMenuController::OnBusyChanged);
    // The fallback is 1, so writes are verified until a 0 has been stored; any other number also
    // counts as on.
    verifyWrites_ =
        store_.ReadIntOrDefault(keys::settings::kSection, keys::settings::kVerifyWrites, 1) != 0;
}

// Members are initialised in the order of their declaration in the class, not of this list. The
// runner must stay declared before the gate, and the gate before `jobs_`, or the reference would
// be bound through a pointer not yet set. Destruction runs the other way, so the gate goes before
// the runner it refers to.
SettingsMenuController::SettingsMenuController(Document& doc, BlockLink& link, Rs232Port& port,
                                               SettingsStore& store, QWidget* window)
    : QObject(window),
      doc_(doc),
      ownRunner_(std::make_unique<DirectJobRunner>(link)),
      ownGate_(std::make_unique<JobGate>(*ownRunner_, window)),
      jobs_(*ownGate_),
      port_(port),
      store_(store),
      window_(window) {
    connect(&jobs_, &JobGate::busyChanged, this, &SettingsMenuController::OnBusyChanged);
    verifyWrites_ =
        store_.ReadIntOrDefault(keys::settings::kSection, keys::settings::kVerifyWrites, 1) != 0;
}

// Defined here because the header only forward-declares the runner and gate types, and unique_ptr
// needs them complete to delete them.
SettingsMenuController::~SettingsMenuController() = default;

void SettingsMenuController::Connect(const MainMenu& menu) {
    using Handler = void (SettingsMenuController::*)();
    // The two file buttons share their handlers with the matching menu commands, so both ways in
    // behave alike.
    const struct {
        int id;
        Handler handler;
    } commands[] = {
        {cmd::kComPort, &SettingsMenuController::OpenPortDialog},
        {cmd::kFirmwareVersion, &SettingsMenuController::ReadFirmwareVersion},
        {cmd::kReadAllSettings, &SettingsMenuController::ReadAllSettings},
        {cmd::kWriteAllSettings, &SettingsMenuController::WriteAllSettings},
        {cmd::kCommitEeprom, &SettingsMenuController::CommitEeprom},
        {cmd::kSaveToRegistry, &SettingsMenuController::SaveToRegistry},
        {cmd::kLoadFromRegistry, &SettingsMenuController::LoadFromRegistry},
        {cmd::kSaveToFile, &SettingsMenuController::SaveToFile},
        {cmd::kLoadFromFile, &SettingsMenuController::LoadFromFile},
        {cmd::kSaveFileButton, &SettingsMenuController::SaveToFile},
        {cmd::kLoadFileButton, &SettingsMenuController::LoadFromFile},
    };
    for (const auto& c : commands) {
        QAction* action = menu.Action(c.id);
        // A menu without one of these commands is accepted; the rest are still connected.
        if (!action)
            continue;
        // busyChanged reports only later changes, so a job already running at this moment has to
        // be asked for here.
        action->setEnabled(!(WaitsForJobs(c.id) && jobs_.Busy()));
        connect(action, &QAction::triggered, this, c.handler);
        if (WaitsForJobs(c.id))
            unitActions_ << action;
    }
    // The check mark is set before the signal is connected; the other way round, showing the
    // stored value could fire `toggled` and write it straight back to the store.
    if (QAction* verify = menu.Action(cmd::kVerifyWrites)) {
        verify->setChecked(verifyWrites_);
        connect(verify, &QAction::toggled, this, &SettingsMenuController::SetVerifyWrites);
    }
}

void SettingsMenuController::SetStatusNote(std::function<void(const QString&, int)> note) {
    note_ = std::move(note);
}

void SettingsMenuController::SetFormRefresh(std::function<void()> refresh) {
    refreshForm_ = std::move(refresh);
}

// Takes effect for the next write. A job already posted keeps the value it captured in PostWrite.
void SettingsMenuController::SetVerifyWrites(bool on) {
    verifyWrites_ = on;
    store_.WriteInt(keys::settings::kSection, keys::settings::kVerifyWrites, on ? 1 : 0);
}

void SettingsMenuController::Note(const QString& text, int ms) {
    // Calling an empty std::function throws, so notes are dropped while no receiver is set.
    if (note_)
        note_(text, ms);
}

QString SettingsMenuController::StoreFile() const {
    return QDir::toNativeSeparators(store_.FilePath());
}

void SettingsMenuController::OnBusyChanged(bool busy) {
    for (QAction* action : unitActions_)
        action->setEnabled(!busy);
}

void SettingsMenuController::Tell(const CommandResult& result) {
    // One box for each message, in the order the command added them. Callers run this before their
    // success note.
    for (const QString& message : result.messages)
        OperatorDialogs::Current().Message(window_, message);
}

void SettingsMenuController::ReadAllSettings() {
    auto state = std::make_shared<CommandState>();
    // The copy starts from the document's record because `done` puts the whole copy back: blocks
    // that the read did not reach must keep their present values.
    state->settings = doc_.Unit().Settings;
    UnitJob job;
    job.title = tr("Считать все установки из контроллера");
    job.work = [state](BlockLink& link, JobProgress& progress) {
        state->result = unit_commands::ReadAllSettings(link, state->settings, &progress);
    };
    job.done = [this, state] {
        // Even a failed state read leaves the blocks that were read.
        doc_.Unit().Settings = state->settings;
        Tell(state->result);
        if (state->result.ok)
            Note(tr("Установки считаны из контроллера"));
    };
    jobs_.Run(std::move(job));
}

void SettingsMenuController::ReadFirmwareVersion() {
    // The settings half stays at its defaults here, so `done` must not copy it back whole as
    // ReadAllSettings does. Only the two version numbers are taken over, and only after success.
    auto state = std::make_shared<CommandState>();
    UnitJob job;
    job.title = tr("Считать версию прошивки процессора");
    job.work = [state](BlockLink& link, JobProgress&) {
        state->result = unit_commands::ReadFirmwareVersion(link, state->settings);
    };
    job.done = [this, state] {
        Tell(state->result);
        if (state->result.ok) {
            doc_.Unit().Settings.FwVersionMajor = state->settings.FwVersionMajor;
            doc_.Unit().Settings.FwVersionMinor = state->settings.FwVersionMinor;
        }
    };
    job.waitCursor = false;
    jobs_.Run(std::move(job));
}

// Common end of the menu write, the form write and the start-up writes. The job works on a copy,
// so edits made to the document while it runs do not get into the data being sent.
void SettingsMenuController::PostWrite(bool formWrite, const QString& done) {
    auto state = std::make_shared<CommandState>();
    state->settings = doc_.Unit().Settings;
    // Keyed by the settings file and the device, the same pair that OfferInterruptedWrite looks up
    // at the next start. The job shares ownership, since this function may return before the write
    // has run.
    auto marker = std::make_shared<WriteMarker>(store_.FilePath(), port_.DevicePath());
    UnitJob job;
    job.title = tr("Записать все установки в контроллер");
    // The verify choice is captured by value: `work` holds no pointer to the controller, and
    // toggling the option during a job cannot change a write half way.
    job.work = [state, marker, formWrite, verify = verifyWrites_](BlockLink& link,
                                                                  JobProgress& progress) {
        state->result = formWrite ? unit_commands::WriteFormSettings(
                                        link, state->settings, &progress, verify, marker.get())
                                  : unit_commands::WriteAllSettings(
                                        link, state->settings, &progress, verify, marker.get());
    };
    job.done = [this, state, done] {
        Tell(state->result);
        // An empty `done` means that the command's own messages are all the operator gets. After a
        // failure the note is withheld, so it cannot claim a write that did not succeed.
        if (state->result.ok && !done.isEmpty())
            Note(done);
    };
    // Only the form's write asks for the wait cursor; writes of the whole record do not.
    job.waitCursor = formWrite;
    jobs_.Run(std::move(job));
}

void SettingsMenuController::WriteAllSettings() {
    PostWrite(false);
}

void SettingsMenuController::CommitEeprom() {
    auto state = std::make_shared<CommandState>();
    UnitJob job;
    job.title = tr("Записать текущие установки контроллера в EEPROM");
    // The document's record is not passed, so edits not yet written to the unit play no part in
    // the commit.
    job.work = [state](BlockLink& link, JobProgress&) {
        state->result = unit_commands::CommitEeprom(link);
    };
    job.done = [this, state] { Tell(state->result); };
    jobs_.Run(std::move(job));
}

void SettingsMenuController::WriteFormSettings() {
    PostWrite(true);
}

void SettingsMenuController::ResetUnitStop() {
    auto state = std::make_shared<CommandState>();
    UnitJob job;
    job.title = tr("Снять останов");
    // As with the commit, only the link is needed and only the result comes back.
    job.work = [state](BlockLink& link, JobProgress&) {
        state->result = unit_commands::ResetUnitStop(link);
    };
    job.done = [this, state] { Tell(state->result); };
    jobs_.Run(std::move(job));
}

void SettingsMenuController::SaveToRegistry() {
    // Done directly, without a job, as the unit is not involved.
    SettingsCommands::SaveToRegistry(doc_.Unit(), store_);
    Note(tr("Установки контроллера сохранены в %1").arg(StoreFile()));
}

void SettingsMenuController::LoadFromRegistry() {
    const CommandResult loaded = SettingsCommands::LoadRecordFromRegistry(doc_.Unit(), store_);
    // A record that did not load ends the command here, before anything is sent to the unit.
    if (!loaded.ok) {
        Tell(loaded);
        return;
    }
    // The note names both steps, loading and writing, so it is handed to PostWrite and appears
    // only once the write has succeeded too.
    PostWrite(false,
              tr("Установки контроллера загружены из %1 и записаны в контроллер").arg(StoreFile()));
}

bool SettingsMenuController::OfferInterruptedWrite() {
    // Must be built from the same two values as in PostWrite, or the trace of the earlier write
    // would not be found.
    WriteMarker marker(store_.FilePath(), port_.DevicePath());
    const std::optional<WriteMarker::Left> left = marker.Interrupted();
    if (!left)
        return false;
    const QString question =
        WriteMarker::InterruptedText(*left) +
        tr(".\nЗаписать в контроллер на %1 установки той записи снова?").arg(port_.DevicePath());
    if (!OperatorDialogs::Current().AskYesNo(window_, question)) {
        // A refusal settles the matter for this marker; returning false lets Activate go on with
        // the usual comparison.
        marker.Done();
        return false;
    }
    // The recovered record goes into the document first, because PostWrite takes its copy from
    // there.
    doc_.Unit().Settings = LoadBlockSettings(left->record);
    if (refreshForm_)
        refreshForm_();
    PostWrite(false, tr("Установки прерванной записи записаны в контроллер"));
    // True means that the write was handed over, not that it succeeded. Activate then stops, so
    // the stored record is not loaded over the recovered one.
    return true;
}

void SettingsMenuController::Activate() {
    // A write that a killed program left half done comes first.
    if (OfferInterruptedWrite())
        return;
    using Load = SettingsCommands::RecordLoad;
    const Load load = SettingsCommands::ReadRecordFromRegistry(doc_.Unit(), store_);
    // A missing record has its own message, which can be silenced. Other load failures are told at
    // every start. In both cases the unit is not contacted.
    if (load == Load::Missing) {
        TellNoRecord();
        return;
    }
    if (load != Load::Loaded) {
        CommandResult failed;
        failed.Fail(SettingsCommands::RecordLoadMessage(load));
        Tell(failed);
        return;
    }
    // CommandState holds one record, while the comparison needs the stored one and the unit's side
    // by side.
    struct Read {
        BlockSettings stored;
        BlockSettings unit;
        CommandResult result;
    };
    auto read = std::make_shared<Read>();
    read->stored = read->unit = doc_.Unit().Settings;
    UnitJob job;
    job.title = tr("Сверка установок с контроллером");
    job.work = [read](BlockLink& link, JobProgress& progress) {
        // Into a copy of the stored record, so that what the unit does not
        // report compares equal.
        read->result = unit_commands::ReadAllSettings(link, read->unit, &progress);
    };
    job.done = [this, read] { OnUnitSettingsRead(read->stored, read->unit, read->result); };
    jobs_.Run(std::move(job));
}

// Until a branch below assigns it, the document holds the record loaded by Activate, so a unit
// that does not answer leaves the stored settings in effect.
void SettingsMenuController::OnUnitSettingsRead(const BlockSettings& stored,
                                                const BlockSettings& unit,
                                                const CommandResult& read) {
    if (!read.ok) {
        Note(tr("Контроллер не отвечает: установки в него не записаны"), kSilentUnitNoteMs);
        return;
    }
    const auto differences = settings_differences::Compare(stored, unit);
    if (differences.empty()) {
        doc_.Unit().Settings = unit;
        Note(tr("Установки в контроллере совпадают с сохранёнными"));
        return;
    }
    // With a value out of range the operator is given no choice: the differences are shown as a
    // plain message, the unit's record is adopted and nothing is written.
    if (settings_differences::AnyOutOfRange(differences)) {
        OperatorDialogs::Current().Message(window_,
                                           settings_differences::QuestionText(differences));
        doc_.Unit().Settings = unit;
        if (refreshForm_)
            refreshForm_();
        Note(tr("Установки взяты из контроллера; в него ничего не записано"));
        return;
    }
    const int choice = OperatorDialogs::Current().Choose(
        window_, settings_differences::QuestionText(differences),
        {tr("Записать сохранённые"), tr("Оставить как в контроллере")});
    // Choose gives the index of the picked answer, so 0 is "Записать сохранённые". Any other
    // result keeps the unit's settings, so a write to the unit needs that explicit answer.
    if (choice == 0) {
        // Assigned again before PostWrite copies it, so that what is written is exactly the record
        // that was compared, whatever happened to the document during the read.
        doc_.Unit().Settings = stored;
        PostWrite(false, tr("Сохранённые установки записаны в контроллер"));
        return;
    }
    doc_.Unit().Settings = unit;
    if (refreshForm_)
        refreshForm_();
    Note(tr("Установки взяты из контроллера; в него ничего не записано"));
}

QString SettingsMenuController::NoRecordText(const QString& settingsFile) {
    // Each arg() binds to the literal just before it, ahead of the joining with +, so a percent
    // sign in the other pieces is not taken for a placeholder.
    return SettingsCommands::RecordLoadMessage(SettingsCommands::RecordLoad::Missing) +
           tr("\nДействуют установки контроллера, заданные в программе по "
              "умолчанию.\nФайл настроек: %1")
               .arg(settingsFile) +
           tr("\nСохранить их: «Установки» → «Сохранить текущие установки в registry» или "
              "кнопка «Выход» на форме.");
}

QString SettingsMenuController::NoRecordSilenceText() {
    return tr("Больше не показывать");
}

// Shown at every start until the settings are stored; from the second time on
// the box offers to stop coming back.
void SettingsMenuController::TellNoRecord() {
    namespace k = keys::settings;
    // The value moves from 0 to 1 to 2. The first start finds 0, shows the plain box and stores 1;
    // the next finds 1 and adds the check box; once that is ticked, 2 is stored and later starts
    // return at once. A number other than 1 or 2 is treated like 0.
    const int notice = store_.ReadInt(k::kSection, k::kNoRecordNotice, 0);
    if (notice == kNoRecordSilenced)
        return;
    if (notice != kNoRecordSeen) {
        OperatorDialogs::Current().Message(window_, NoRecordText(StoreFile()));
        store_.WriteInt(k::kSection, k::kNoRecordNotice, kNoRecordSeen);
        return;
    }
    // Left unticked, the value stays 1 and the same box returns at the next start.
    if (OperatorDialogs::Current().MessageWithCheck(window_, NoRecordText(StoreFile()),
                                                    NoRecordSilenceText()))
        store_.WriteInt(k::kSection, k::kNoRecordNotice, kNoRecordSilenced);
}

FileDialogSpec SettingsMenuController::SettingsRecordFileDialog(bool save) {
    // Both directions share the filters, suffix and suggested name, so a file saved under the
    // defaults is listed when loading; only the title differs.
    FileDialogSpec spec;
    spec.title = save ? tr("Запись параметров контроллера в файл")
                      : tr("Чтение параметров контроллера из файла");
    spec.filters = {tr("Файлы параметров (*.bin)"), tr("Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("bin");
    spec.initialName = QStringLiteral("ФайлПараметровКонтроллера");
    return spec;
}

void SettingsMenuController::SaveToFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::SettingsRecordFile)
                             .SaveFileName(window_, SettingsRecordFileDialog(true));
    // An empty path means the dialog was cancelled, which ends the command without a message.
    if (path.isEmpty())
        return;
    const CommandResult saved = SettingsCommands::SaveToFile(doc_.Unit(), path);
    // Messages are told whether or not the save succeeded; the note follows only on success.
    Tell(saved);
    if (saved.ok)
        Note(tr("Установки контроллера записаны в файл %1").arg(QDir::toNativeSeparators(path)));
}

void SettingsMenuController::LoadFromFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::SettingsRecordFile)
                             .OpenFileName(window_, SettingsRecordFileDialog(false));
    if (path.isEmpty())
        return;
    // This changes the document only. Unlike LoadFromRegistry it posts no write, so the unit keeps
    // its settings until a write command is given.
    const CommandResult loaded = SettingsCommands::LoadFromFile(doc_.Unit(), path);
    Tell(loaded);
    if (loaded.ok)
        Note(tr("Установки контроллера загружены из файла %1").arg(QDir::toNativeSeparators(path)));
}

void SettingsMenuController::OpenPortDialog() {
    PortDialog dialog(port_, jobs_, window_);
    // Modal: the call returns when the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

#include "app/SettingsMenuController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "model/KorDoc.h"
#include "monitor/DirectJobRunner.h"
#include "monitor/SettingsCommands.h"
#include "monitor/UnitCommands.h"
#include "ui/common/JobGate.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/settings/ComPortDlg.h"

#include <QAction>
#include <QWidget>

#include <memory>

namespace {
// A command's job: `work` gets the link and the copy of the record taken
// when the command started; the messages are told when it is done.
struct CommandState {
    BlockSettings settings;
    CommandResult result;
};

// The commands that talk to the unit, and those that replace the record a
// read from the unit would overwrite when it ends.
bool WaitsForJobs(int id) {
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
}  // namespace

SettingsMenuController::SettingsMenuController(CKorDoc& doc, JobGate& jobs, CRs232Port& port,
                                               SettingsStore& store, QWidget* window)
    : QObject(window), doc_(doc), jobs_(jobs), port_(port), store_(store), window_(window) {
    connect(&jobs_, &JobGate::busyChanged, this, &SettingsMenuController::OnBusyChanged);
}

SettingsMenuController::SettingsMenuController(CKorDoc& doc, CBlockLink& link, CRs232Port& port,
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
}

SettingsMenuController::~SettingsMenuController() = default;

void SettingsMenuController::Connect(const MainMenu& menu) {
    using Handler = void (SettingsMenuController::*)();
    const struct {
        int id;
        Handler handler;
    } commands[] = {
        {cmd::kComPort, &SettingsMenuController::OpenComPortDialog},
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
        if (!action)
            continue;
        action->setEnabled(!(WaitsForJobs(c.id) && jobs_.Busy()));
        connect(action, &QAction::triggered, this, c.handler);
        if (WaitsForJobs(c.id))
            unitActions_ << action;
    }
}

void SettingsMenuController::OnBusyChanged(bool busy) {
    for (QAction* action : unitActions_)
        action->setEnabled(!busy);
}

void SettingsMenuController::Tell(const CommandResult& result) {
    for (const QString& message : result.messages)
        OperatorDialogs::Current().Message(window_, message);
}

void SettingsMenuController::ReadAllSettings() {
    auto state = std::make_shared<CommandState>();
    state->settings = doc_.Settings;
    UnitJob job;
    job.title = tr("Считать все установки из контроллера");
    job.work = [state](CBlockLink& link, JobProgress& progress) {
        state->result = unit_commands::ReadAllSettings(link, state->settings, &progress);
    };
    job.done = [this, state] {
        // Even a failed state read leaves the blocks that were read.
        doc_.Settings = state->settings;
        Tell(state->result);
    };
    jobs_.Run(std::move(job));
}

void SettingsMenuController::ReadFirmwareVersion() {
    auto state = std::make_shared<CommandState>();
    UnitJob job;
    job.title = tr("Считать версию прошивки процессора");
    job.work = [state](CBlockLink& link, JobProgress&) {
        state->result = unit_commands::ReadFirmwareVersion(link, state->settings);
    };
    job.done = [this, state] {
        Tell(state->result);
        if (state->result.ok) {
            doc_.Settings.FwVersionMajor = state->settings.FwVersionMajor;
            doc_.Settings.FwVersionMinor = state->settings.FwVersionMinor;
        }
    };
    jobs_.Run(std::move(job), JobGate::Cursor::Normal);
}

void SettingsMenuController::PostWrite(bool formWrite) {
    auto state = std::make_shared<CommandState>();
    state->settings = doc_.Settings;
    UnitJob job;
    job.title = tr("Записать все установки в контроллер");
    job.work = [state, formWrite](CBlockLink& link, JobProgress& progress) {
        state->result = formWrite
                            ? unit_commands::WriteFormSettings(link, state->settings, &progress)
                            : unit_commands::WriteAllSettings(link, state->settings, &progress);
    };
    job.done = [this, state] { Tell(state->result); };
    jobs_.Run(std::move(job), formWrite ? JobGate::Cursor::Wait : JobGate::Cursor::Normal);
}

void SettingsMenuController::WriteAllSettings() {
    PostWrite(false);
}

void SettingsMenuController::CommitEeprom() {
    auto state = std::make_shared<CommandState>();
    UnitJob job;
    job.title = tr("Записать текущие установки контроллера в EEPROM");
    job.work = [state](CBlockLink& link, JobProgress&) {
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
    job.work = [state](CBlockLink& link, JobProgress&) {
        state->result = unit_commands::ResetUnitStop(link);
    };
    job.done = [this, state] { Tell(state->result); };
    jobs_.Run(std::move(job));
}

void SettingsMenuController::SaveToRegistry() {
    CSettingsCommands::SaveToRegistry(doc_, store_);
}

void SettingsMenuController::LoadFromRegistry() {
    const CommandResult loaded = CSettingsCommands::LoadRecordFromRegistry(doc_, store_);
    if (!loaded.ok) {
        Tell(loaded);
        return;
    }
    WriteAllSettings();
}

FileDialogSpec SettingsMenuController::ParamFileDialog(bool save) {
    FileDialogSpec spec;
    spec.title = save ? tr("Запись параметров контроллера в файл")
                      : tr("Чтение параметров контроллера из файла");
    spec.filters = {tr("Файлы параметров (*.bin)"), tr("Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("bin");
    spec.initialName = QStringLiteral("ФайлПараметровКонтроллера");
    return spec;
}

void SettingsMenuController::SaveToFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::ParamFile)
                             .SaveFileName(window_, ParamFileDialog(true));
    if (path.isEmpty())
        return;
    Tell(CSettingsCommands::SaveToFile(doc_, path));
}

void SettingsMenuController::LoadFromFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::ParamFile)
                             .OpenFileName(window_, ParamFileDialog(false));
    if (path.isEmpty())
        return;
    Tell(CSettingsCommands::LoadFromFile(doc_, path));
}

void SettingsMenuController::OpenComPortDialog() {
    CComPortDlg dialog(port_, jobs_, window_);
    dialog.exec();
}

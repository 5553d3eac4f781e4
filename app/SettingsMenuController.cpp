#include "app/SettingsMenuController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "monitor/SettingsCommands.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/common/WaitCursor.h"
#include "ui/settings/ComPortDlg.h"

#include <QAction>
#include <QWidget>

SettingsMenuController::SettingsMenuController(CKorDoc& doc, CBlockLink& link, CRs232Port& port,
                                               SettingsStore& store, QWidget* window)
    : QObject(window), doc_(doc), link_(link), port_(port), store_(store), window_(window) {}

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
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, c.handler);
    }
}

void SettingsMenuController::Tell(const CommandResult& result) {
    for (const QString& message : result.messages)
        OperatorDialogs::Current().Message(window_, message);
}

void SettingsMenuController::ReadAllSettings() {
    WaitCursor wait;
    const CommandResult result = CSettingsCommands(doc_, link_, store_).ReadAllSettings();
    wait.Restore();
    Tell(result);
}

void SettingsMenuController::ReadFirmwareVersion() {
    Tell(CSettingsCommands(doc_, link_, store_).ReadFirmwareVersion());
}

void SettingsMenuController::WriteAllSettings() {
    Tell(CSettingsCommands(doc_, link_, store_).WriteAllSettings());
}

void SettingsMenuController::CommitEeprom() {
    WaitCursor wait;
    const CommandResult result = CSettingsCommands(doc_, link_, store_).CommitEeprom();
    wait.Restore();
    Tell(result);
}

void SettingsMenuController::WriteFormSettings() {
    WaitCursor wait;
    const CommandResult result = CSettingsCommands(doc_, link_, store_).WriteFormSettings();
    wait.Restore();
    Tell(result);
}

void SettingsMenuController::ResetUnitStop() {
    WaitCursor wait;
    const CommandResult result = CSettingsCommands(doc_, link_, store_).ResetUnitStop();
    wait.Restore();
    Tell(result);
}

void SettingsMenuController::SaveToRegistry() {
    CSettingsCommands(doc_, link_, store_).SaveToRegistry();
}

void SettingsMenuController::LoadFromRegistry() {
    Tell(CSettingsCommands(doc_, link_, store_).LoadFromRegistry());
}

FileDialogSpec SettingsMenuController::ParamFileDialog(bool save) {
    FileDialogSpec spec;
    spec.title = save ? QStringLiteral("Запись параметров контроллера в файл")
                      : QStringLiteral("Чтение параметров контроллера из файла");
    spec.filters = {QStringLiteral("Файлы параметров (*.bin)"), QStringLiteral("Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("bin");
    spec.initialName = QStringLiteral("ФайлПараметровКонтроллера");
    return spec;
}

void SettingsMenuController::SaveToFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::ParamFile)
                             .SaveFileName(window_, ParamFileDialog(true));
    if (path.isEmpty())
        return;
    Tell(CSettingsCommands(doc_, link_, store_).SaveToFile(path));
}

void SettingsMenuController::LoadFromFile() {
    const QString path = RecentFolderDialogs(store_, FileKind::ParamFile)
                             .OpenFileName(window_, ParamFileDialog(false));
    if (path.isEmpty())
        return;
    Tell(CSettingsCommands(doc_, link_, store_).LoadFromFile(path));
}

void SettingsMenuController::OpenComPortDialog() {
    CComPortDlg dialog(port_, window_);
    dialog.exec();
}

#pragma once

#include <QList>
#include <QObject>

#include <memory>

struct CommandResult;
struct FileDialogSpec;
class CBlockLink;
class CKorDoc;
class CRs232Port;
class JobGate;
class MainMenu;
class QAction;
class QWidget;
class SettingsStore;
class UnitJobRunner;

// The window side of the "&Установки" commands that move the whole settings
// record, of the two file buttons and of "Com&Port": the file dialogs, a job
// with the unit for each exchange, and a message box for each message a
// command returns, once its job is done. While a job runs, the commands that
// talk to the unit or load a record are disabled.
class SettingsMenuController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the boxes and dialogs and of this object.
    // The exchanges go through `jobs`.
    SettingsMenuController(CKorDoc& doc, JobGate& jobs, CRs232Port& port, SettingsStore& store,
                           QWidget* window);
    // The exchanges run at once on this thread.
    SettingsMenuController(CKorDoc& doc, CBlockLink& link, CRs232Port& port, SettingsStore& store,
                           QWidget* window);
    ~SettingsMenuController() override;

    // Enables the commands carried here and connects them.
    void Connect(const MainMenu& menu);

    void ReadAllSettings();
    void ReadFirmwareVersion();
    void WriteAllSettings();
    void CommitEeprom();
    // The control form's "Записать в блок" and "Применить" with auto-write.
    void WriteFormSettings();
    // A click on the stop-state pane.
    void ResetUnitStop();
    void SaveToRegistry();
    void LoadFromRegistry();
    void SaveToFile();
    void LoadFromFile();
    void OpenComPortDialog();

    // The dialogs of the parameter-file commands.
    static FileDialogSpec ParamFileDialog(bool save);

private:
    void Tell(const CommandResult& result);
    // Writes the document's record (copied now) and the state byte masked by
    // `formWrite`'s choice, then tells the messages.
    void PostWrite(bool formWrite);
    void OnBusyChanged(bool busy);

    CKorDoc& doc_;
    std::unique_ptr<UnitJobRunner> ownRunner_;
    std::unique_ptr<JobGate> ownGate_;
    JobGate& jobs_;
    CRs232Port& port_;
    SettingsStore& store_;
    QWidget* window_;
    // The commands that talk to the unit or replace the record, disabled
    // while a job runs.
    QList<QAction*> unitActions_;
};

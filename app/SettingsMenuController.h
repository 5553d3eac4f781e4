#pragma once

#include <QObject>

struct CommandResult;
struct FileDialogSpec;
class CBlockLink;
class CKorDoc;
class CRs232Port;
class MainMenu;
class QWidget;
class SettingsStore;

// The window side of the "&Установки" commands that move the whole settings
// record, of the two file buttons and of "Com&Port": the wait cursor, the
// file dialogs and a message box for each message a command returns.
class SettingsMenuController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the boxes and dialogs and of this object.
    SettingsMenuController(CKorDoc& doc, CBlockLink& link, CRs232Port& port, SettingsStore& store,
                           QWidget* window);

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

    CKorDoc& doc_;
    CBlockLink& link_;
    CRs232Port& port_;
    SettingsStore& store_;
    QWidget* window_;
};

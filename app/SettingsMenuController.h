#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

struct BlockSettings;
struct CommandResult;
struct FileDialogSpec;
class BlockLink;
class Document;
class Rs232Port;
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
    SettingsMenuController(Document& doc, JobGate& jobs, Rs232Port& port, SettingsStore& store,
                           QWidget* window);
    // The exchanges run at once on this thread.
    SettingsMenuController(Document& doc, BlockLink& link, Rs232Port& port, SettingsStore& store,
                           QWidget* window);
    ~SettingsMenuController() override;

    // Enables the commands carried here and connects them.
    void Connect(const MainMenu& menu);
    // Where short notes of success go (the status bar) and how the control
    // form is refreshed after the record was replaced from the unit.
    void SetStatusNote(std::function<void(const QString& text, int ms)> note);
    void SetFormRefresh(std::function<void()> refresh);

    // The start-up's load of the stored record: the unit's settings are read
    // first; when they differ the operator chooses between writing the stored
    // ones and keeping the unit's. Nothing is sent to a unit that does not
    // answer, nor when it holds the stored settings already. Before all that,
    // a write of the settings that a killed program left half done is told
    // and offered again.
    void Activate();
    // "Проверять запись чтением": writes are read back and compared.
    bool VerifyWrites() const { return verifyWrites_; }
    void SetVerifyWrites(bool on);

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
    void OpenPortDialog();

    // The first start's message: no stored record, the defaults are in effect,
    // and how to store them.
    static QString NoRecordText(const QString& settingsFile);
    // The check box it offers from its second showing on.
    static QString NoRecordSilenceText();

    // The dialogs of the parameter-file commands.
    static FileDialogSpec SettingsRecordFileDialog(bool save);

private:
    // Tells of an interrupted earlier write on this device and, when the
    // operator agrees, writes its settings again; true when it did.
    bool OfferInterruptedWrite();
    // Values of "iNoRecordNotice".
    static constexpr int kNoRecordSeen = 1;
    static constexpr int kNoRecordSilenced = 2;

    void Tell(const CommandResult& result);
    void TellNoRecord();
    // Writes the document's record (copied now) and the state byte masked by
    // `formWrite`'s choice, reads them back when that is on, then tells the
    // messages; on success `done` is shown as a note.
    void PostWrite(bool formWrite, const QString& done = QString());
    void OnBusyChanged(bool busy);
    void Note(const QString& text, int ms = kNoteMs);
    // The activation's read of the unit is done.
    void OnUnitSettingsRead(const BlockSettings& stored, const BlockSettings& unit,
                            const CommandResult& read);
    // The settings file, as notes name it.
    QString StoreFile() const;

    static constexpr int kNoteMs = 5000;

    Document& doc_;
    std::unique_ptr<UnitJobRunner> ownRunner_;
    std::unique_ptr<JobGate> ownGate_;
    JobGate& jobs_;
    Rs232Port& port_;
    SettingsStore& store_;
    QWidget* window_;
    // The commands that talk to the unit or replace the record, disabled
    // while a job runs.
    QList<QAction*> unitActions_;
    bool verifyWrites_ = true;
    std::function<void(const QString&, int)> note_;
    std::function<void()> refreshForm_;
};

#pragma once

#include <QDialog>

struct FileDialogSpec;
class CommentsFile;
class Document;
class SettingsStore;
class QPlainTextEdit;
class QPushButton;

// "Комментарий": the operator types a remark, inserts the wall-clock time or
// the running time and appends it to the comments file. The file belongs to
// the document (through `file`) and stays open when the dialog closes.
class CommentsDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kOpenText;
    static const QString kCloseText;
    static const QString kCloseFileQuestion;
    static const QString kCloseDialogQuestion;

    CommentsDialog(Document& doc, CommentsFile& file, QWidget* parent = nullptr);

    // The file dialog then opens in the folder of the last comments file,
    // kept in `store` (which must outlive the dialog).
    void UseRecentFolders(SettingsStore& store) { folders_ = &store; }

    // "Открыть файл комментариев" / "Закрыть файл комментариев".
    void OnToggleFile();
    // "Вставить Сист.Время": the clock's date and time, "Tuesday, December 22, 2026 9:05:07".
    void OnInsertWallClock();
    // "Вставить Тек.Время": the running-time counter in seconds.
    void OnInsertRunningTime();
    // "Добавить в файл": the entry goes to the file and the box is emptied;
    // when the file refuses it, the box keeps it.
    void OnAddToFile();

    // "Закрыть": asks first while the box holds text.
    void accept() override;

    // The save dialog that chooses the file, starting at `initialName`.
    static FileDialogSpec CommentsFileDialog(const QString& initialName);
    // Where the save dialog starts for the file name `name`: a bare name in
    // the home folder.
    static QString DialogStartPath(const QString& name);

private:
    void Build();
    void OpenFile();
    void CloseFile();
    void Insert(const QString& text);
    void ApplyFileState();
    void Tell(const QString& text);

    Document& doc_;
    CommentsFile& file_;
    SettingsStore* folders_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* insertClock_ = nullptr;
    QPushButton* insertRunningTime_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* toggleFile_ = nullptr;
    QPushButton* close_ = nullptr;
};

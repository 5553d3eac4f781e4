#pragma once

#include "files/DataLog.h"

#include <QObject>

#include <optional>

struct FileDialogSpec;
class Document;
class SettingsStore;
class ControlForm;
class ParamTable;
class QCheckBox;
class QPushButton;

// The form's data log controls: "Открыть лог файл" / "Закрыть лог файл" and
// "Вывод в лог". Owns the log file while it is open; the monitoring cycle
// writes the lines through the document.
class LogControls : public QObject {
    Q_OBJECT
public:
    // Takes over the form's two log controls; `table` chooses the logged
    // parameters and must outlive this object.
    LogControls(Document& doc, const ParamTable& table, ControlForm& form, SettingsStore& store,
                QObject* parent = nullptr);
    // The log, if still open, ends without a stop line.
    ~LogControls() override;

    // The button: opens a log through the save dialog, or closes the open one
    // with its stop line.
    void ToggleLogFile();
    // Closes an open log with its stop line.
    void CloseLog();
    // The monitoring cycle could not write a line and closed the log.
    void OnLogWriteFailed(const QString& message);

    // The save dialog starting at `initialName`.
    static FileDialogSpec LogFileDialog(const QString& initialName);

    const DataLog& Log() const { return log_; }
    DataLog& Log() { return log_; }

signals:
    // Text for the status bar's message pane.
    void statusMessage(const QString& text);

private:
    // What becomes of `path` when it is there already, as the operator
    // chooses; none when cancelled.
    std::optional<DataLog::Existing> AskExisting(const QString& path);
    void ShowClosed();
    void Tell(const QString& text);

    Document& doc_;
    const ParamTable& table_;
    ControlForm& form_;
    QPushButton* button_;
    QCheckBox* output_;
    DataLog log_;
    // For the log dialog's folder.
    SettingsStore& store_;
};

/*
 * Runs a data log from the form's button and output box. A click either closes the running log or
 * goes through the save dialog, the question about an existing file and the opening of log_, which
 * is then attached to the document. The document's log state is shared with the code that writes
 * the lines: bLogOpen decides which way a click goes, and LogFile may point at this object's log_.
 * A close and a cancelled or failed opening both end in ShowClosed, which resets that state
 * together with the controls.
 */
#include "ui/form/LogControls.h"

#include "files/DataLogProbe.h"
#include "files/DocumentLog.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/form/ControlForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>

LogControls::LogControls(Document& doc, const ParamTable& table, ControlForm& form,
                         SettingsStore& store, QObject* parent)
    : QObject(parent),
      doc_(doc),
      table_(table),
      form_(form),
      button_(form.LogFileButton()),
      output_(form.LogOutputBox()),
      store_(store) {
    // The button is usable from the start, whereas the output box is enabled in ToggleLogFile once
    // a log has been opened.
    button_->setEnabled(true);
    connect(button_, &QPushButton::clicked, this, &LogControls::ToggleLogFile);
    // The box appears after the tick that failed, so that the monitoring
    // goes on under it.
    connect(&form, &ControlForm::logWriteFailed, this, &LogControls::OnLogWriteFailed,
            Qt::QueuedConnection);
    connect(this, &LogControls::statusMessage, &form, &ControlForm::SetStatusMessage);
}

// The document must outlive this object. log_ is destroyed with it, so a pointer left in the
// document would dangle; a pointer to another log is not touched.
LogControls::~LogControls() {
    if (doc_.Log().LogFile == &log_) {
        doc_.Log().LogFile = nullptr;
        doc_.Log().bLogOpen = 0;
    }
}

FileDialogSpec LogControls::LogFileDialog(const QString& initialName) {
    FileDialogSpec spec;
    spec.title = tr("Файл данных");
    spec.filters = {tr("Текстовые файлы (*.txt)"), tr("Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("txt");
    spec.initialName = initialName;
    // An existing file is asked about by the log itself: added to or replaced.
    spec.confirmOverwrite = false;
    return spec;
}

std::optional<DataLog::Existing> LogControls::AskExisting(const QString& path) {
    const QFileInfo info(path);
    // A missing or empty file holds nothing to lose, so it is replaced without a question.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return DataLog::Existing::Replace;
    const QString replace = tr("Заменить");
    const QString cancel = tr("Отмена");
    // A new run is added only to a file that is a data log itself, not through a link.
    if (info.isSymLink() || !data_log_probe::Refusal(path).isEmpty()) {
        // The answer is the index of the button in the list given. Here 1 is the cancel button,
        // while in the three-button question below 1 means append; any index not named there
        // counts as cancel.
        const int answer = OperatorDialogs::Current().Choose(
            &form_, tr("Файл %1 уже есть. Заменить его?").arg(path), {replace, cancel});
        return answer == 0 ? std::optional(DataLog::Existing::Replace) : std::nullopt;
    }
    const int answer = OperatorDialogs::Current().Choose(
        &form_, tr("Файл %1 уже есть. Заменить его или дописать к нему новый запуск?").arg(path),
        {replace, tr("Дописать"), cancel});
    if (answer == 0)
        return DataLog::Existing::Replace;
    if (answer == 1)
        return DataLog::Existing::Append;
    return std::nullopt;
}

void LogControls::CloseLog() {
    if (!doc_.Log().bLogOpen)
        return;
    const bool stopped = document_log::Finish(doc_.Log(), log_);
    // The controls and the document's state are reset before a failure is told, so they already
    // show the log as closed when the message appears.
    ShowClosed();
    if (!stopped)
        Tell(log_.LastError());
}

void LogControls::ToggleLogFile() {
    if (doc_.Log().bLogOpen) {
        CloseLog();
        return;
    }

    const QString path = RecentFolderDialogs(store_, FileKind::DataLog)
                             .SaveFileName(&form_, LogFileDialog(doc_.Log().LogFileName));
    if (path.isEmpty()) {
        ShowClosed();
        return;
    }
    // The name is kept even when the next steps are cancelled or fail, so the next save dialog
    // starts from it.
    doc_.Log().LogFileName = path;
    const std::optional<DataLog::Existing> existing = AskExisting(path);
    if (!existing) {
        ShowClosed();
        return;
    }
    if (!log_.Open(path, table_, *existing)) {
        ShowClosed();
        Tell(log_.LastError());
        return;
    }
    // Attached after Open has succeeded, so a file that could not be opened never becomes the
    // document's log.
    document_log::Attach(doc_.Log(), log_);
    output_->setEnabled(true);
    button_->setText(ControlForm::LogButtonText(true));
}

void LogControls::OnLogWriteFailed(const QString& message) {
    // The cycle has closed the log already; the controls and the operator
    // are left to tell (unless a new log was opened in the meantime).
    if (!log_.IsOpen())
        ShowClosed();
    emit statusMessage(message);
    Tell(message);
}

// Can be called when no log is open, as after a cancelled dialog: it then just sets the closed
// state again.
void LogControls::ShowClosed() {
    if (doc_.Log().LogFile == &log_)
        doc_.Log().LogFile = nullptr;
    doc_.Log().bLogOpen = 0;
    output_->setEnabled(false);
    button_->setText(ControlForm::LogButtonText(false));
}

void LogControls::Tell(const QString& text) {
    OperatorDialogs::Current().Message(&form_, text);
}

#include "ui/form/LogControls.h"

#include "files/DocumentLog.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/form/ControlForm.h"

#include <QCheckBox>
#include <QCoreApplication>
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
    button_->setEnabled(true);
    connect(button_, &QPushButton::clicked, this, &LogControls::ToggleLogFile);
    // The box appears after the tick that failed, so that the monitoring
    // goes on under it.
    connect(&form, &ControlForm::logWriteFailed, this, &LogControls::OnLogWriteFailed,
            Qt::QueuedConnection);
    connect(this, &LogControls::statusMessage, &form, &ControlForm::SetStatusMessage);
}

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
    return spec;
}

void LogControls::ToggleLogFile() {
    if (doc_.Log().bLogOpen) {
        const bool stopped = document_log::Finish(doc_.Log(), log_);
        ShowClosed();
        if (!stopped)
            Tell(log_.LastError());
        return;
    }

    const QString path = RecentFolderDialogs(store_, FileKind::DataLog)
                             .SaveFileName(&form_, LogFileDialog(doc_.Log().LogFileName));
    if (path.isEmpty()) {
        ShowClosed();
        return;
    }
    doc_.Log().LogFileName = path;
    if (!log_.Open(path, table_)) {
        ShowClosed();
        Tell(log_.LastError());
        return;
    }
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

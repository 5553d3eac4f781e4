#include "ui/common/OperatorDialogs.h"

#include "ui/common/AllFilesFilter.h"
#include "ui/common/MessageBox.h"
#include "ui/common/PlainFileIconProvider.h"

#include <QFileDialog>

namespace {

class WidgetDialogs : public OperatorDialogs {
public:
    void Message(QWidget* parent, const QString& text) override { ShowMessage(parent, text); }
    QString SaveFileName(QWidget* parent, const FileDialogSpec& spec) override {
        return Run(parent, spec, QFileDialog::AcceptSave);
    }
    QString OpenFileName(QWidget* parent, const FileDialogSpec& spec) override {
        return Run(parent, spec, QFileDialog::AcceptOpen);
    }

private:
    static QString Run(QWidget* parent, const FileDialogSpec& spec, QFileDialog::AcceptMode mode) {
        static PlainFileIconProvider icons;
        QFileDialog dialog(parent, spec.title);
        dialog.setIconProvider(&icons);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setNameFilters(spec.filters);
        AllFilesFilter::Attach(dialog);
        // Qt adds the suffix to any chosen name without a dot, so that an
        // existing file such as "setpoints" could not be opened.
        if (mode == QFileDialog::AcceptSave)
            dialog.setDefaultSuffix(spec.defaultSuffix);
        if (!spec.startFolder.isEmpty())
            dialog.setDirectory(spec.startFolder);
        if (!spec.initialName.isEmpty())
            dialog.selectFile(spec.initialName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : files.front();
    }
};

WidgetDialogs& Widgets() {
    static WidgetDialogs dialogs;
    return dialogs;
}

OperatorDialogs* installed = nullptr;

}  // namespace

OperatorDialogs& OperatorDialogs::Current() {
    return installed ? *installed : Widgets();
}

void OperatorDialogs::Install(OperatorDialogs* dialogs) {
    installed = dialogs;
}

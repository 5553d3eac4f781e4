#include "ui/common/OperatorDialogs.h"

#include "ui/common/MessageBox.h"
#include "ui/common/PlainFileIconProvider.h"

#include <QColorDialog>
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
    std::optional<QColor> ChooseColor(QWidget* parent) override {
        QColorDialog dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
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
        dialog.setDefaultSuffix(spec.defaultSuffix);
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

std::optional<QColor> OperatorDialogs::ChooseColor(QWidget* /*parent*/) {
    return std::nullopt;
}

OperatorDialogs& OperatorDialogs::Current() {
    return installed ? *installed : Widgets();
}

void OperatorDialogs::Install(OperatorDialogs* dialogs) {
    installed = dialogs;
}

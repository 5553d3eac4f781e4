/*
 * Puts messages, questions and file choices to the operator through one replaceable interface.
 * Current() gives the installed implementation, or a shared one built on Qt widgets when none is
 * installed. The base class supplies plain fallback answers for the calls that an implementation
 * leaves out. Most calls block in a dialog's own event loop and return the answer; Notice returns
 * at once, and its box is remembered so that ReplaceNotice can change the text while it is open.
 */
#include "ui/common/OperatorDialogs.h"

#include "ui/common/AllFilesFilter.h"
#include "ui/common/AskDialog.h"
#include "ui/common/MessageBox.h"
#include "ui/common/PlainFileIconProvider.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

// Qt adds the default suffix to every chosen name without a dot, so that an
// existing file such as "setpoints" could not be opened. This open dialog
// adds it only when the name as typed is no file and the name with it is.
class OpenFileDialog : public QFileDialog {
public:
    OpenFileDialog(QWidget* parent, const QString& title, const QString& suffix)
        : QFileDialog(parent, title), suffix_(suffix) {}

    // With the suffix "txt" and "setpoints" typed, setpoints.txt is opened if only that file
    // exists; if "setpoints" exists too, it is opened as typed. The swap must come before the base
    // accept, which checks the chosen name and closes the dialog.
    void accept() override {
        const QStringList files = selectedFiles();
        if (!suffix_.isEmpty() && files.size() == 1) {
            const QString withSuffix = files.front() + QLatin1Char('.') + suffix_;
            // exists() is also true for a folder, so a typed folder name is left to the base
            // class. isFile() keeps a folder whose name ends in the suffix from being picked.
            if (!QFileInfo::exists(files.front()) && QFileInfo(withSuffix).isFile()) {
                // The name field takes a selected name only without the focus.
                if (QWidget* focus = focusWidget())
                    focus->clearFocus();
                selectFile(withSuffix);
            }
        }
        QFileDialog::accept();
    }

private:
    // Without the dot. Kept here and not as the dialog's default suffix, which Run sets only for
    // saving.
    QString suffix_;
};

class WidgetDialogs : public OperatorDialogs {
public:
    void Message(QWidget* parent, const QString& text) override { ShowMessage(parent, text); }
    bool MessageWithCheck(QWidget* parent, const QString& text, const QString& checkText) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvel"), text, QMessageBox::Ok,
                        parent);
        auto* check = new QCheckBox(checkText, &box);
        check->setAccessibleName(checkText);
        box.setCheckBox(check);
        box.exec();
        // The tick counts however the box was closed. The box owns the check box, so it is read
        // before the box goes.
        return check->isChecked();
    }
    void Notice(QWidget* parent, const QString& text) override {
        auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Korvel"), text,
                                    QMessageBox::Ok, parent);
        // The box deletes itself once closed, which turns its entry in notices_ null.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // Above any dialog that is open, yet shown without a loop of its own,
        // so that the timer goes on.
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        notices_.push_back(box);
    }
    void ReplaceNotice(const QString& shown, const QString& now) override {
        // Dropping the closed boxes first lets the loop below use each pointer without a test.
        std::erase_if(notices_, [](const QPointer<QMessageBox>& box) { return box.isNull(); });
        for (const QPointer<QMessageBox>& box : notices_) {
            // Boxes are matched by their whole text, so two open notices with the same text both
            // change.
            if (box->text() == shown)
                box->setText(now);
        }
    }
    bool AskYesNo(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvel"), text,
                        QMessageBox::Yes | QMessageBox::No, parent);
        // Escape or closing the box counts as No.
        return box.exec() == QMessageBox::Yes;
    }
    // Returns the index of the pressed button. The last button is the refusal: it is the default
    // and also answers Escape, so callers must put the harmless choice last. With three buttons,
    // Escape gives 2.
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvel"), text, QMessageBox::NoButton,
                        parent);
        QList<QPushButton*> added;
        for (const QString& caption : buttons) {
            // The size is taken before the button is added: for the third of three, 2 + 1 == 3.
            const bool last = added.size() + 1 == buttons.size();
            added << box.addButton(caption,
                                   last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        }
        if (!added.isEmpty()) {
            box.setEscapeButton(added.back());
            box.setDefaultButton(added.back());
        }
        box.exec();
        const auto at = added.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
        // A click that matches none of the added buttons counts as the last one; an empty list
        // therefore gives -1.
        return at < 0 ? static_cast<int>(buttons.size()) - 1 : static_cast<int>(at);
    }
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
    std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                                   const QStringList& choices, bool editable) override {
        return AskDialog::Text(parent, title, label, choices, editable);
    }
    std::optional<double> AskNumber(QWidget* parent, const QString& title, const QString& label,
                                    double value, double min, double max, int decimals) override {
        return AskDialog::Number(parent, title, label, value, min, max, decimals);
    }

private:
    // Shared by saving and opening; an empty string means that the operator cancelled.
    static QString Run(QWidget* parent, const FileDialogSpec& spec, QFileDialog::AcceptMode mode) {
        // The dialog does not own its icon provider, so one static object serves every call and
        // outlives each dialog.
        static PlainFileIconProvider icons;
        std::unique_ptr<QFileDialog> made =
            mode == QFileDialog::AcceptSave
                ? std::make_unique<QFileDialog>(parent, spec.title)
                : std::make_unique<OpenFileDialog>(parent, spec.title, spec.defaultSuffix);
        QFileDialog& dialog = *made;
        dialog.setIconProvider(&icons);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setNameFilters(spec.filters);
        // Reads the selected filter at once, so the filters must already be set.
        AllFilesFilter::Attach(dialog);
        // For saving, Qt completes a name without a dot; for opening, OpenFileDialog decides by
        // the files that exist.
        if (mode == QFileDialog::AcceptSave)
            dialog.setDefaultSuffix(spec.defaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
        if (!spec.startFolder.isEmpty())
            dialog.setDirectory(spec.startFolder);
        if (!spec.initialName.isEmpty())
            dialog.selectFile(spec.initialName);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : files.front();
    }

    // Does not own the boxes: a pointer turns null when its box is deleted, by itself or with its
    // parent.
    std::vector<QPointer<QMessageBox>> notices_;
};

// Built on first use and kept until the program ends, so its open notices are known across calls.
WidgetDialogs& Widgets() {
    static WidgetDialogs dialogs;
    return dialogs;
}

// Null means that the widget dialogs are used.
OperatorDialogs* installed = nullptr;

}  // namespace

// The fallback shows the text without the check box and reports it as not ticked.
bool OperatorDialogs::MessageWithCheck(QWidget* parent, const QString& text,
                                       const QString& /*checkText*/) {
    Message(parent, text);
    return false;
}

// Reduces the choice to yes or no: yes is the first button and no the last, so with three buttons
// the result is 0 or 2, never 1. With fewer than two there is nothing to choose, and 0 is returned
// without asking.
int OperatorDialogs::Choose(QWidget* parent, const QString& text, const QStringList& buttons) {
    if (buttons.size() < 2)
        return 0;
    return AskYesNo(parent, text) ? 0 : static_cast<int>(buttons.size()) - 1;
}

void OperatorDialogs::ReplaceNotice(const QString& /*shown*/, const QString& /*now*/) {}

// This fallback and the two below answer as if the operator had cancelled, which callers must
// handle anyway.
std::optional<QColor> OperatorDialogs::ChooseColor(QWidget* /*parent*/) {
    return std::nullopt;
}

std::optional<QString> OperatorDialogs::AskText(QWidget*, const QString&, const QString&,
                                                const QStringList&, bool) {
    return std::nullopt;
}

std::optional<double> OperatorDialogs::AskNumber(QWidget*, const QString&, const QString&, double,
                                                 double, double, int) {
    return std::nullopt;
}

OperatorDialogs& OperatorDialogs::Current() {
    return installed ? *installed : Widgets();
}

// Null brings the widget dialogs back. Ownership stays with the caller, who must keep the object
// alive while it is installed.
void OperatorDialogs::Install(OperatorDialogs* dialogs) {
    installed = dialogs;
}

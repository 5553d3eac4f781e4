/*
 * Lets the operator write a comment and append it to a text file. The text box is a buffer: a
 * successful append empties it, and text left in it makes closing the file or the dialog ask
 * first. The file object belongs to the caller, and accepting the dialog leaves it open. After
 * every open, close or failed append, ApplyFileState brings the document's file pointer, the
 * toggle button and the enabled controls in line with it.
 */
#include "ui/dialogs/CommentsDialog.h"

#include "files/CommentsFile.h"
#include "files/DataLog.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "platform/Clock.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/form/WrapButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 34;
constexpr int kTextWidth = 250;
constexpr int kTextHeight = 220;
}  // namespace

// QT_TRANSLATE_NOOP marks these texts for translation without translating them; each use passes
// them through tr(). The text is also the lookup key, so a changed wording needs its translation
// updated.
const QString CommentsDialog::kOpenText =
    QStringLiteral(QT_TRANSLATE_NOOP("CommentsDialog", "Открыть файл комментариев"));
const QString CommentsDialog::kCloseText =
    QStringLiteral(QT_TRANSLATE_NOOP("CommentsDialog", "Закрыть файл комментариев"));
const QString CommentsDialog::kCloseFileQuestion = QStringLiteral(QT_TRANSLATE_NOOP(
    "CommentsDialog", "В буфере не сохраненный текст.\nВы уверены, что хотите закрыть файл?"));
const QString CommentsDialog::kCloseDialogQuestion = QStringLiteral(QT_TRANSLATE_NOOP(
    "CommentsDialog", "В буфере не сохраненный текст.\nВы уверены, что хотите закрыть диалог?"));

CommentsDialog::CommentsDialog(Document& doc, CommentsFile& file, QWidget* parent)
    : QDialog(parent), doc_(doc), file_(file) {
    setWindowTitle(tr("Комментарий"));
    setAccessibleName(windowTitle());
    setModal(true);
    Build();
    // The file may already be open when the dialog is made, so the first state comes from it.
    ApplyFileState();
}

void CommentsDialog::Build() {
    auto* label = new QLabel(tr("Окно ввода комментария"), this);
    text_ = new QPlainTextEdit(this);
    text_->setAccessibleName(label->text());
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the buttons instead of putting a tab character into the comment.
    text_->setTabChangesFocus(true);
    text_->setMinimumSize(kTextWidth, kTextHeight);
    label->setBuddy(text_);

    auto button = [this](const QString& caption) {
        QPushButton* b = new WrapButton(caption, this);
        b->setAccessibleName(caption);
        b->setFixedSize(kButtonWidth, kButtonHeight);
        return b;
    };
    insertClock_ = button(tr("Вставить Сист.Время"));
    insertRunningTime_ = button(tr("Вставить Тек.Время"));
    add_ = button(tr("Добавить в файл"));
    toggleFile_ = button(tr(qUtf8Printable(kOpenText)));
    toggleFile_->setAccessibleName(tr(qUtf8Printable(kOpenText)));
    close_ = button(tr("Закрыть"));
    // Integer arithmetic: 34 * 2 / 3 gives 22.
    close_->setFixedHeight(kButtonHeight * 2 / 3);
    close_->setDefault(true);

    connect(insertClock_, &QPushButton::clicked, this, &CommentsDialog::OnInsertWallClock);
    connect(insertRunningTime_, &QPushButton::clicked, this, &CommentsDialog::OnInsertRunningTime);
    connect(add_, &QPushButton::clicked, this, &CommentsDialog::OnAddToFile);
    connect(toggleFile_, &QPushButton::clicked, this, &CommentsDialog::OnToggleFile);
    connect(close_, &QPushButton::clicked, this, &CommentsDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    // The text spans rows 1 to 6. Row 5 holds no button and takes the spare height, which pushes
    // the close button to the bottom.
    layout->addWidget(text_, 1, 0, 6, 1);
    layout->addWidget(insertClock_, 1, 1);
    layout->addWidget(insertRunningTime_, 2, 1);
    layout->addWidget(add_, 3, 1);
    layout->addWidget(toggleFile_, 4, 1);
    layout->setRowStretch(5, 1);
    layout->addWidget(close_, 6, 1, Qt::AlignBottom);
}

FileDialogSpec CommentsDialog::CommentsFileDialog(const QString& initialName) {
    FileDialogSpec spec;
    spec.title = tr("Файл комментариев");
    spec.filters = {tr("Текстовые файлы (*.txt)"), tr("Все файлы (*.*)")};
    spec.defaultSuffix = QStringLiteral("txt");
    spec.initialName = DialogStartPath(initialName);
    // Choosing an existing file appends to it.
    spec.confirmOverwrite = false;
    return spec;
}

// Puts a relative name into the home folder; an empty name or a full path comes back unchanged.
QString CommentsDialog::DialogStartPath(const QString& name) {
    if (name.isEmpty() || !QFileInfo(name).isRelative())
        return name;
    return QDir::home().filePath(name);
}

void CommentsDialog::OnToggleFile() {
    if (file_.IsOpen())
        CloseFile();
    else
        OpenFile();
}

void CommentsDialog::OpenFile() {
    FileDialogSpec spec = CommentsFileDialog(doc_.Log().CommentsFileName);
    QString path;
    if (folders_) {
        // The bare name replaces the path built in the home folder: a full path would win over the
        // recent folder.
        spec.initialName = doc_.Log().CommentsFileName;
        path = RecentFolderDialogs(*folders_, FileKind::Comments).SaveFileName(this, spec);
    } else {
        path = OperatorDialogs::Current().SaveFileName(this, spec);
    }
    if (path.isEmpty())
        return;
    // Stored before the file is opened, so after a failure the next dialog still starts from this
    // name.
    doc_.Log().CommentsFileName = path;
    if (!file_.Open(path)) {
        ApplyFileState();
        Tell(file_.LastError());
        return;
    }
    ApplyFileState();
}

void CommentsDialog::CloseFile() {
    // No leaves the file open. After Yes the text stays in the box, disabled, and can be added
    // once a file is open again.
    if (!text_->toPlainText().isEmpty() &&
        !OperatorDialogs::Current().AskYesNo(this, tr(qUtf8Printable(kCloseFileQuestion))))
        return;
    file_.Close();
    ApplyFileState();
}

void CommentsDialog::OnInsertWallClock() {
    Insert(FormatLogTime(platform_clock::Now()));
}

void CommentsDialog::OnInsertRunningTime() {
    Insert(QString::number(doc_.Monitoring().iCurTime));
}

void CommentsDialog::Insert(const QString& text) {
    // The text goes to the end, wherever the cursor was. Replacing the whole text also clears the
    // undo history and sends the cursor to the start, hence the move; the focus returns from the
    // pressed button.
    text_->setPlainText(text_->toPlainText() + text);
    text_->moveCursor(QTextCursor::End);
    text_->setFocus(Qt::OtherFocusReason);
}

void CommentsDialog::OnAddToFile() {
    if (!file_.IsOpen())
        return;
    // The buffer is emptied after a successful append alone, so a failure keeps the comment for
    // another try.
    if (file_.Append(text_->toPlainText())) {
        text_->clear();
        return;
    }
    // The file closes itself when it is gone; the controls follow it.
    ApplyFileState();
    // Shown last, because the modal box would otherwise stand over controls that still show the
    // old state.
    Tell(file_.LastError());
}

// The close button comes through here, so No keeps the dialog and its text.
void CommentsDialog::accept() {
    if (!text_->toPlainText().isEmpty() &&
        !OperatorDialogs::Current().AskYesNo(this, tr(qUtf8Printable(kCloseDialogQuestion))))
        return;
    QDialog::accept();
}

void CommentsDialog::ApplyFileState() {
    const bool open = file_.IsOpen();
    // The document holds a pointer to the file just while it is open, and null otherwise.
    doc_.Log().CommentsFile = open ? &file_ : nullptr;
    toggleFile_->setText(open ? tr(qUtf8Printable(kCloseText)) : tr(qUtf8Printable(kOpenText)));
    toggleFile_->setAccessibleName(toggleFile_->text());
    // The casts give the list one element type, which the loop needs. The toggle and close buttons
    // are left out, so a file can still be opened, or the dialog left, while none is open.
    for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(insertClock_),
                       static_cast<QWidget*>(insertRunningTime_), static_cast<QWidget*>(add_)})
        w->setEnabled(open);
}

void CommentsDialog::Tell(const QString& text) {
    OperatorDialogs::Current().Message(this, text);
}

/*
 * Drives the comments dialog through its visible controls and checks what reaches the comments
 * file, the document's log state and the recorded message boxes. The fixture owns the document,
 * the CommentsFile and the dialog, and its helpers find controls by accessible name and queue an
 * answer for the save dialog before clicking. Text moves from the box to the file when the add
 * button is clicked. Whether a file is open is kept outside the dialog, so a new dialog on the
 * same document and CommentsFile finds it still open. Yes/no answers have to be in place before
 * the click that asks.
 */
#include "ui/dialogs/CommentsDialog.h"

#include "files/CommentsFile.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NamedControl.h"
#include "tests/support/RecordingDialogs.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

// Accessible name of the text box. Box() looks the control up by this exact text, so a renamed box
// has to be renamed here too.
const QString kBox = QStringLiteral("Окно ввода комментария");

class CommentDialog : public testing::Test {
protected:
    // Built in the body, when doc and file already exist. As the last member, the dialog is also
    // destroyed before them.
    CommentDialog() { dialog = std::make_unique<CommentsDialog>(doc, file); }
    // A test may fix the clock, which outlives the fixture, so it is put back here or the next
    // test would see the fixed time.
    ~CommentDialog() override { platform_clock::Reset(); }

    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QPlainTextEdit* Box() { return NamedControl<QPlainTextEdit>(*dialog, kBox); }
    QPushButton* Button(const QString& name) { return NamedControl<QPushButton>(*dialog, name); }
    // One button serves both actions and changes its name with the file's state, so the lookup
    // tries the open text first and then the close text.
    QPushButton* FileButton() {
        QPushButton* b = Button(CommentsDialog::kOpenText);
        return b ? b : Button(CommentsDialog::kCloseText);
    }
    // Needs a closed file: with one open, the same button closes it instead. Success is read from
    // the document's pointer, so a refused path gives false even though the save dialog was
    // answered.
    bool OpenFile(const QString& path) {
        dialogs.answers << path;
        FileButton()->click();
        return doc.Log().CommentsFile != nullptr;
    }
    void Add() { Button(QStringLiteral("Добавить в файл"))->click(); }
    // Keys into the box as the operator types them.
    void Type(const QString& text) {
        for (QChar c : text) {
            // The Enter key delivers a carriage return as its text, not a line feed, so a newline
            // in the test string is sent as Key_Return with "\r". Other characters carry key code
            // 0 and only their text.
            const bool enter = c == QLatin1Char('\n');
            QKeyEvent key(QEvent::KeyPress, enter ? Qt::Key_Return : 0, Qt::NoModifier,
                          enter ? QStringLiteral("\r") : QString(c));
            QApplication::sendEvent(Box(), &key);
        }
    }
    // The controls that follow the file's state.
    bool ControlsEnabled() {
        return Box()->isEnabled() && Button(QStringLiteral("Вставить Сист.Время"))->isEnabled() &&
               Button(QStringLiteral("Вставить Тек.Время"))->isEnabled() &&
               Button(QStringLiteral("Добавить в файл"))->isEnabled();
    }
    // Not the negation of ControlsEnabled(): if only some of the four controls followed the file's
    // state, both functions would return false and either check would fail.
    bool ControlsDisabled() {
        return !Box()->isEnabled() && !Button(QStringLiteral("Вставить Сист.Время"))->isEnabled() &&
               !Button(QStringLiteral("Вставить Тек.Время"))->isEnabled() &&
               !Button(QStringLiteral("Добавить в файл"))->isEnabled();
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    SettingsStore store;
    Document doc{store};
    CommentsFile file;
    std::unique_ptr<CommentsDialog> dialog;
};

TEST_F(CommentDialog, EveryControlIsNamedAfterItsTextOrLabel) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Комментарий"));
    EXPECT_EQ(ControlNames<QPlainTextEdit>(*dialog), QStringList{kBox});
    EXPECT_EQ(ControlNames<QPushButton>(*dialog),
              (QStringList{"Вставить Сист.Время", "Вставить Тек.Время", "Добавить в файл",
                           "Открыть файл комментариев", "Закрыть"}));
    ASSERT_TRUE(OpenFile(Path("c.txt")));
    EXPECT_EQ(FileButton()->accessibleName(), CommentsDialog::kCloseText);
    // Opening the file has just changed one button's text, so the loop also catches an accessible
    // name that stayed behind.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_EQ(b->accessibleName(), b->text());
    EXPECT_TRUE(Button(QStringLiteral("Закрыть"))->isDefault());
}

TEST_F(CommentDialog, FirstUseOffersCommentsTxtInTheHomeFolderAndAppendsToAnExistingFile) {
    EXPECT_TRUE(ControlsDisabled());
    EXPECT_EQ(FileButton()->text(), CommentsDialog::kOpenText);
    FileButton()->click();  // cancelled
    ASSERT_EQ(dialogs.saveDialogs.size(), 1);
    // A reference into the recorder's list, so it is read only before the next save dialog adds an
    // entry that could move the elements.
    const FileDialogSpec& spec = dialogs.saveDialogs.front();
    EXPECT_EQ(spec.title, QStringLiteral("Файл комментариев"));
    EXPECT_EQ(spec.initialName, QDir::home().filePath("Comments"));
    EXPECT_EQ(spec.defaultSuffix, "txt");
    EXPECT_EQ(spec.filters, (QStringList{"Текстовые файлы (*.txt)", "Все файлы (*.*)"}));
    // Choosing an existing file appends to it, as the rest of the test shows, so there is no
    // overwriting to confirm.
    EXPECT_FALSE(spec.confirmOverwrite);
    EXPECT_TRUE(ControlsDisabled());
    EXPECT_EQ(doc.Log().CommentsFile, nullptr);

    const QString path = Path("old.txt");
    WriteFileBytes(path, "before\r\n");
    ASSERT_TRUE(OpenFile(path));
    EXPECT_EQ(doc.Log().CommentsFileName, path);
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(FileButton()->text(), CommentsDialog::kCloseText);
    Type(QStringLiteral("abc\n12"));
    Add();
    EXPECT_EQ(Box()->toPlainText(), "");
    Add();  // an empty box adds an empty line
    // The old line keeps its "\r\n", while added entries end in a bare "\n". The last "\n" is the
    // entry from the empty box.
    EXPECT_EQ(FileBytes(path), QByteArray("before\r\nabc\n12\n\n"));

    // The next opening starts at the chosen path.
    FileButton()->click();
    // The click above closed the file, so this one asks for a name again.
    FileButton()->click();
    EXPECT_EQ(dialogs.saveDialogs.back().initialName, path);
}

TEST_F(CommentDialog, BothTimesInARowWithNothingBetween) {
    platform_clock::SetFixed(QDateTime(QDate(2026, 12, 22), QTime(9, 5, 7)));
    doc.Monitoring().iCurTime = 125;
    ASSERT_TRUE(OpenFile(Path("c.txt")));
    Type(QStringLiteral("Отбор: "));
    Button(QStringLiteral("Вставить Сист.Время"))->click();
    Button(QStringLiteral("Вставить Тек.Время"))->click();
    // The hour has no leading zero, the minutes and seconds do, and 125 is the plain value of
    // iCurTime. It touches the seconds because neither button adds a separator.
    EXPECT_EQ(Box()->toPlainText(), QStringLiteral("Отбор: Tuesday, December 22, 2026 9:05:07125"));
    Add();
    // The five Cyrillic letters take one byte each, as in Windows-1251, where UTF-8 would need
    // two. The colon also ends the last hex escape; a hex digit there would be read as part of it.
    EXPECT_EQ(FileBytes(Path("c.txt")),
              QByteArray("\xCE\xF2\xE1\xEE\xF0: Tuesday, December 22, 2026 9:05:07125\n"));
}

TEST_F(CommentDialog, UnsavedTextIsAskedAboutBeforeClosingTheFileOrTheDialog) {
    ASSERT_TRUE(OpenFile(Path("c.txt")));
    Type(QStringLiteral("draft"));

    dialogs.yesNoAnswers = {false};
    FileButton()->click();
    EXPECT_EQ(dialogs.questions, QStringList{CommentsDialog::kCloseFileQuestion});
    EXPECT_TRUE(file.IsOpen());
    dialogs.yesNoAnswers = {true};
    FileButton()->click();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(doc.Log().CommentsFile, nullptr);
    EXPECT_TRUE(ControlsDisabled());
    // Closing the file does not clear the box, so the draft is still there for the dialog's own
    // question below.
    EXPECT_EQ(Box()->toPlainText(), "draft");

    dialogs.questions.clear();
    dialogs.yesNoAnswers = {false};
    dialog->accept();
    EXPECT_EQ(dialogs.questions, QStringList{CommentsDialog::kCloseDialogQuestion});
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    dialogs.yesNoAnswers = {true};
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // Escape asks nothing.
    CommentsDialog other(doc, file);
    dialogs.questions.clear();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&other, &escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(CommentDialog, FileStaysOpenForTheNextOpeningWithAnEmptyBox) {
    ASSERT_TRUE(OpenFile(Path("c.txt")));
    Type(QStringLiteral("left"));
    // Destroyed on its own line because assigning the new dialog directly would construct it while
    // the old one still existed.
    dialog.reset();
    dialog = std::make_unique<CommentsDialog>(doc, file);
    EXPECT_EQ(FileButton()->text(), CommentsDialog::kCloseText);
    EXPECT_TRUE(ControlsEnabled());
    EXPECT_EQ(Box()->toPlainText(), "");
}

TEST_F(CommentDialog, WhatCannotBeOpenedIsToldByPath) {
    const QString fifo = Path("fifo");
    ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));
    const QString locked = Path("locked.txt");
    WriteFileBytes(locked, "");
    ASSERT_EQ(0, ::chmod(QFile::encodeName(locked).constData(), 0444));
    // Two of these are not regular files but would open or block: a plain write-only open of a
    // FIFO waits for a reader, and /dev/full opens but fails each write. The dialog has to refuse
    // them when opening.
    for (const QString& path : {fifo, dir.path(), QStringLiteral("/dev/full"), locked}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.messages.clear();
        EXPECT_FALSE(OpenFile(path));
        EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Error open ") + path});
        EXPECT_TRUE(ControlsDisabled());
        EXPECT_EQ(FileButton()->text(), CommentsDialog::kOpenText);
    }
}

TEST_F(CommentDialog, FailedWriteKeepsTheTextAndTellsThePath) {
    const QString path = Path("c.txt");
    struct Case {
        const char* name;
        bool staysOpen;
    };
    for (const Case& c :
         {Case{"full disk", true}, Case{"read-only", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        dialogs.messages.clear();
        ASSERT_TRUE(OpenFile(path));
        Box()->setPlainText(QStringLiteral("keep me"));
        const QString name = QString::fromLatin1(c.name);
        std::unique_ptr<FileSizeLimit> full;
        if (name == "full disk")
            full = std::make_unique<FileSizeLimit>(0);
        if (name == "read-only") {
            ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), 0444));
        }
        if (name == "removed") {
            ASSERT_TRUE(QFile::remove(path));
        }
        Add();
        // Lifts the size limit before the checks, so that the retry further down can write.
        full.reset();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages.front().startsWith(QStringLiteral("Error write ") + path))
            << dialogs.messages.front().toStdString();
        EXPECT_EQ(Box()->toPlainText(), "keep me");
        EXPECT_EQ(file.IsOpen(), c.staysOpen);
        EXPECT_EQ(doc.Log().CommentsFile != nullptr, c.staysOpen);
        EXPECT_EQ(FileButton()->text(),
                  c.staysOpen ? CommentsDialog::kCloseText : CommentsDialog::kOpenText);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        if (c.staysOpen) {
            // Once the cause is gone, the same entry goes in.
            Add();
            // Exactly one entry, so the failed attempt left no part of the text behind.
            EXPECT_EQ(FileBytes(path), QByteArray("keep me\n"));
            EXPECT_EQ(Box()->toPlainText(), "");
            dialogs.yesNoAnswers = {true};
            // Closes the file for the next case, where OpenFile() needs the button to show the
            // open text.
            FileButton()->click();
        }
    }
}

}  // namespace

#pragma once

#include "ui/common/OperatorDialogs.h"

#include <QApplication>
#include <QList>
#include <QStringList>

#include <functional>

// Stands in for the program's boxes and file dialogs while it lives: records
// every message, notice, question and dialog, answers the file dialogs from
// `answers` (an empty answer, or none left, is a cancel) and the questions
// from `yesNoAnswers`.
class RecordingDialogs : public OperatorDialogs {
public:
    RecordingDialogs() { Install(this); }
    ~RecordingDialogs() override { Install(nullptr); }

    void Message(QWidget*, const QString& text) override {
        messages << text;
        cursorAtMessages << (QApplication::overrideCursor() != nullptr);
        if (onMessage)
            onMessage(text);
    }
    // Recorded as a message; ticked as `checkAnswers` say, unticked when none is left.
    bool MessageWithCheck(QWidget* parent, const QString& text, const QString& checkText) override {
        checks << checkText;
        Message(parent, text);
        return checkAnswers.isEmpty() ? false : checkAnswers.takeFirst();
    }
    void Notice(QWidget*, const QString& text) override { notices << text; }
    // The notices keep their places; their texts change as on the screen.
    void ReplaceNotice(const QString& shown, const QString& now) override {
        for (QString& notice : notices) {
            if (notice == shown)
                notice = now;
        }
    }
    // Answers from `yesNoAnswers`, Yes when none is left.
    bool AskYesNo(QWidget*, const QString& text) override {
        questions << text;
        return yesNoAnswers.isEmpty() ? true : yesNoAnswers.takeFirst();
    }
    // Answers from `chooseAnswers` (a button's index), recorded as a question
    // with its buttons; as OperatorDialogs does (through AskYesNo) when none is left.
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons) override {
        if (chooseAnswers.isEmpty())
            return OperatorDialogs::Choose(parent, text, buttons);
        questions << text;
        chosenAmong << buttons;
        return chooseAnswers.takeFirst();
    }
    QString SaveFileName(QWidget*, const FileDialogSpec& spec) override {
        saveDialogs << spec;
        return NextAnswer();
    }
    QString OpenFileName(QWidget*, const FileDialogSpec& spec) override {
        openDialogs << spec;
        return NextAnswer();
    }
    // Answered from `colorAnswers`; an invalid colour, or none left, is a cancel.
    std::optional<QColor> ChooseColor(QWidget*) override {
        ++colorDialogs;
        const QColor answer = colorAnswers.isEmpty() ? QColor() : colorAnswers.takeFirst();
        return answer.isValid() ? std::optional<QColor>(answer) : std::nullopt;
    }

    // Answered from `textAnswers` and `numberAnswers`; none left is a cancel.
    std::optional<QString> AskText(QWidget*, const QString&, const QString& label,
                                   const QStringList& choices, bool) override {
        textQuestions << label;
        textChoices << choices;
        if (textAnswers.isEmpty())
            return std::nullopt;
        return textAnswers.takeFirst();
    }
    std::optional<double> AskNumber(QWidget*, const QString&, const QString& label, double, double,
                                    double, int) override {
        textQuestions << label;
        if (numberAnswers.isEmpty())
            return std::nullopt;
        return numberAnswers.takeFirst();
    }

    QStringList answers;
    QStringList textAnswers;
    QList<double> numberAnswers;
    QStringList textQuestions;
    QList<QStringList> textChoices;
    QStringList messages;
    QStringList notices;
    QStringList checks;  // the check boxes offered under messages
    QList<bool> checkAnswers;
    QStringList questions;
    QList<bool> yesNoAnswers;
    QList<int> chooseAnswers;
    QList<QStringList> chosenAmong;
    // Whether an override cursor was up as each message came.
    QList<bool> cursorAtMessages;
    QList<FileDialogSpec> saveDialogs;
    QList<FileDialogSpec> openDialogs;
    QList<QColor> colorAnswers;
    int colorDialogs = 0;
    std::function<void(const QString&)> onMessage;

private:
    QString NextAnswer() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

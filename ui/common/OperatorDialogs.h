#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What a file dialog asks: its title, its filters ("Name (*.ext)", the first
// one chosen; "Все файлы (*.*)" matches every file, with a dot or without),
// the extension added to a name typed without one, the name it starts with (a
// bare name or a full path, whose folder then wins) and the folder it opens in
// (empty: the working folder).
struct FileDialogSpec {
    QString title;
    QStringList filters;
    QString defaultSuffix;
    QString initialName;
    // Whether choosing an existing file in a save dialog asks first.
    bool confirmOverwrite = true;
    QString startFolder;
};

// The modal boxes and file dialogs the commands show. The program uses the
// widget dialogs; tests install a stand-in that answers without clicking.
class OperatorDialogs {
public:
    virtual ~OperatorDialogs() = default;

    // A box with the caption "Korvel", the text and an OK button.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // The Message box with a check box `checkText` under the text; true when
    // the operator ticked it. Stand-ins that do not answer it show Message
    // and leave it unticked.
    virtual bool MessageWithCheck(QWidget* parent, const QString& text, const QString& checkText);
    // The same box, but it does not wait: it stays up until the operator
    // closes it while the program goes on.
    virtual void Notice(QWidget* parent, const QString& text) = 0;
    // Gives every notice still up that reads `shown` the text `now`: for a
    // notice whose news was overtaken while it stayed open.
    virtual void ReplaceNotice(const QString& shown, const QString& now);
    // A box with the caption "Korvel", the text and the buttons Yes and No;
    // true for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // A box with the caption "Korvel", the text and one button for each of
    // `buttons`; the index of the one pressed. The last is the default and
    // the answer of a closed box: put the choice that changes nothing last. Stand-ins that do not
    // answer it take AskYesNo's answer: Yes for the first button, No for the last.
    virtual int Choose(QWidget* parent, const QString& text, const QStringList& buttons);
    // The path chosen in a save dialog that asks before overwriting a file;
    // empty when cancelled.
    virtual QString SaveFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // The path of an existing file chosen in an open dialog; empty when cancelled.
    virtual QString OpenFileName(QWidget* parent, const FileDialogSpec& spec) = 0;
    // The colour chosen in the standard colour dialog, opened without a preset
    // colour; none when cancelled. Stand-ins that do not answer it cancel.
    virtual std::optional<QColor> ChooseColor(QWidget* parent);
    // A text chosen from `choices` (or typed, when `editable`) under `label`;
    // none when cancelled. Stand-ins that do not answer it cancel.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& title,
                                           const QString& label, const QStringList& choices,
                                           bool editable);
    // A number from `min` to `max` with `decimals` decimals, starting at
    // `value`; none when cancelled. Stand-ins that do not answer it cancel.
    virtual std::optional<double> AskNumber(QWidget* parent, const QString& title,
                                            const QString& label, double value, double min,
                                            double max, int decimals);

    // The dialogs in use: the widget dialogs unless others are installed.
    static OperatorDialogs& Current();
    // Installs `dialogs` (not owned) in place of the widget dialogs; null
    // brings the widget dialogs back.
    static void Install(OperatorDialogs* dialogs);
};

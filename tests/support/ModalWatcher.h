#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

// Answers every modal dialog that comes up while it lives: records what it
// said and presses its OK button, so that code showing message boxes runs on.
class ModalWatcher : public QObject {
public:
    struct Dialog {
        QString caption;
        QString text;  // a message box's text, or the About box's version line
        bool okButton = false;
    };

    ModalWatcher();

    // Runs once when a dialog comes up.
    std::function<void()> onOpen;
    // While set and true, the dialog stays up.
    std::function<bool()> holdOpen;

    const QList<Dialog>& Dialogs() const { return dialogs_; }
    QStringList Texts() const;
    // Forgets the dialogs seen so far.
    void Clear() { dialogs_.clear(); }

private:
    void Poll();

    QTimer timer_;
    QList<Dialog> dialogs_;
    QPointer<QWidget> current_;
};

/*
 * Polls for the active modal widget on a 10 ms timer. The timer keeps firing inside a dialog's own
 * event loop, so Poll can record, announce and close a dialog while its exec() still blocks the
 * code that opened it.
 */
#include "tests/support/ModalWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
QAbstractButton* OkButton(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        return box->button(QMessageBox::Ok);
    // text() includes the mnemonic mark, so a button set up as "&OK" does not match.
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            return button;
    return nullptr;
}
}  // namespace

ModalWatcher::ModalWatcher() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalWatcher::Poll);
    timer_.start();
}

QStringList ModalWatcher::Texts() const {
    QStringList texts;
    for (const auto& d : dialogs_)
        texts << d.text;
    return texts;
}

void ModalWatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != current_ && modal->isVisible()) {
        current_ = modal;
        Dialog d;
        d.caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            d.text = box->text();
        } else if (auto* label = modal->findChild<QLabel*>(QStringLiteral("versionLabel"))) {
            d.text = label->text();
        }
        d.okButton = OkButton(modal) != nullptr;
        dialogs_ << d;
        if (onOpen)
            onOpen();
    }
    // While held, current_ stays set, so later ticks ask holdOpen again without recording the
    // dialog twice. It is null here too if onOpen destroyed the dialog.
    if (!current_ || (holdOpen && holdOpen()))
        return;
    if (QAbstractButton* ok = OkButton(current_)) {
        ok->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(current_.data())) {
        dialog->reject();
    }
    // Lets the same widget, shown again later, be recorded as a new dialog.
    current_ = nullptr;
}

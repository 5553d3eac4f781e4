/*
 * Builds the box on the stack and returns once it closes.
 */
#include "ui/common/MessageBox.h"

#include <QMessageBox>

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Korvel"), text, QMessageBox::Ok, parent);
    box.exec();
}

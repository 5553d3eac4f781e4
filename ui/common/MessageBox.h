#pragma once

#include <QString>

class QWidget;

// The program's message: a modal box with the caption "Korvel" and an OK button.
void ShowMessage(QWidget* parent, const QString& text);

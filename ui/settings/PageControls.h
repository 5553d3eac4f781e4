#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls of the settings pages, each with the accessible name the operator
// knows it by: a button or check box its text, an edit box or list the text
// of the label beside it (a two-line label read as one line).
namespace page_controls {

QString OneLine(const QString& text);

QLabel* Label(const QString& text, QWidget* parent);
// An edit box that scrolls its text, named by `label`.
QLineEdit* Edit(const QString& label, QWidget* parent);
QComboBox* DropDownList(const QString& label, QWidget* parent);
QCheckBox* CheckBox(const QString& text, QWidget* parent);
QPushButton* Button(const QString& text, QWidget* parent);

// Shows `message` in the program's message box, then puts the focus on
// `field` with its text selected.
void Refuse(QWidget* page, QWidget* field, const QString& message);
void FocusField(QWidget* field);

}  // namespace page_controls

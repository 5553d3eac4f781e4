#include "ui/settings/PageControls.h"

#include "ui/common/LabelledComboBox.h"
#include "ui/common/OperatorDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace page_controls {

QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QLabel* Label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAccessibleName(OneLine(text));
    return label;
}

QLineEdit* Edit(const QString& label, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setAccessibleName(OneLine(label));
    return edit;
}

QComboBox* DropDownList(const QString& label, QWidget* parent) {
    auto* list = new LabelledComboBox(OneLine(label), parent);
    list->setEditable(false);
    return list;
}

QCheckBox* CheckBox(const QString& text, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setAccessibleName(OneLine(text));
    return box;
}

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

void FocusField(QWidget* field) {
    // A null field is allowed, so Refuse can report a problem that belongs to no single control.
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void Refuse(QWidget* page, QWidget* field, const QString& message) {
    // The message comes first, so that the box cannot take the focus away from the field again.
    OperatorDialogs::Current().Message(page, message);
    FocusField(field);
}

}  // namespace page_controls

/*
 * Asks one modal question and returns the answer, or nullopt when the operator cancels, so that an
 * empty text or a zero stays a real answer. Text and Number each create a field without a parent
 * and fill it. The constructor then adopts it and lays it out between caption and buttons. The
 * dialog lives on the caller's stack and owns the field, so the answer is read before the function
 * returns.
 */
#include "ui/common/AskDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AskDialog::AskDialog(QWidget* parent, const QString& title, const QString& label, QWidget* field)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    field->setParent(this);
    // The mark for the shortcut key is not part of the spoken name: "&Name" becomes "Name".
    field->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(caption);
    layout->addWidget(field);
    layout->addWidget(buttons);
    field->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> AskDialog::Text(QWidget* parent, const QString& title, const QString& label,
                                       const QStringList& choices, bool editable) {
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    combo->addItems(choices);
    combo->setMinimumContentsLength(24);
    AskDialog dialog(parent, title, label, combo);
    if (editable && combo->lineEdit())
        combo->lineEdit()->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return combo->currentText();
}

std::optional<double> AskDialog::Number(QWidget* parent, const QString& title, const QString& label,
                                        double value, double min, double max, int decimals) {
    auto* spin = new QDoubleSpinBox;
    // Decimals come first, since the range and value are rounded to them; the range precedes the
    // value, which would otherwise be clamped to the default maximum of 99.99.
    spin->setDecimals(decimals);
    spin->setRange(min, max);
    spin->setValue(value);
    AskDialog dialog(parent, title, label, spin);
    spin->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return spin->value();
}

/*
 * A combo box that takes its label as accessible name.
 */
#include "ui/common/LabelledComboBox.h"

LabelledComboBox::LabelledComboBox(const QString& label, QWidget* parent) : QComboBox(parent) {
    setAccessibleName(label);
}

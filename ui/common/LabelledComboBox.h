#pragma once

#include <QComboBox>

// A drop-down list known to screen readers by the label beside it (its
// accessible name), with its current item as its value. Qt's own lists on
// Linux give the current item as the name and the label only as a relation,
// which many screen readers do not read.
class LabelledComboBox : public QComboBox {
    Q_OBJECT
public:
    LabelledComboBox(const QString& label, QWidget* parent = nullptr);
};

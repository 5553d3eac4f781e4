#pragma once

#include <QComboBox>

// A drop-down list named by the label beside it, which is to make the list
// its buddy (QLabel::setBuddy). Qt's own accessible combo box stays, with its
// items: on Linux it gives the current item as its name and its label by the
// buddy's relation, which is what screen readers read; elsewhere the
// accessible name set here.
class LabelledComboBox : public QComboBox {
    Q_OBJECT
public:
    // `label` names the list for those who read the accessible name.
    explicit LabelledComboBox(const QString& label, QWidget* parent = nullptr);
};

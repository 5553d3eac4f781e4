#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QDoubleSpinBox;

// A small modal question with one field under its label: a text chosen from a
// list (or typed, when editable) or a number. The field takes the label as
// its accessible name.
class AskDialog : public QDialog {
    Q_OBJECT
public:
    static std::optional<QString> Text(QWidget* parent, const QString& title, const QString& label,
                                       const QStringList& choices, bool editable);
    static std::optional<double> Number(QWidget* parent, const QString& title, const QString& label,
                                        double value, double min, double max, int decimals);

private:
    AskDialog(QWidget* parent, const QString& title, const QString& label, QWidget* field);
};

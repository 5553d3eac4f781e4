#pragma once

#include "pagelogic/LimitRows.h"

#include <QObject>

#include <optional>

class LampWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

// One row of the limits group: the limit's name and edit, its state lamp and
// its "Сиг" and "Ав" reaction boxes.
class LimitRow : public QObject {
    Q_OBJECT
public:
    // Places the row on `page`; `y` is the name's top in dialog units.
    LimitRow(const LimitRowSpec& spec, double y, QWidget* page);

    const LimitRowSpec& Spec() const { return spec_; }

    // Shows the document's limit and reaction bits.
    void Show(const BlockSettings& settings);
    // The edit's value, or nothing when it is not a number.
    std::optional<double> Value() const;

    QLineEdit* Edit() const { return edit_; }
    QCheckBox* SignalBox() const { return signal_; }
    QCheckBox* AlarmBox() const { return alarm_; }
    LampWidget* Lamp() const { return lamp_; }

signals:
    void valueChanged();
    // The operator ticked or cleared a reaction box.
    void signalClicked(bool checked);
    void alarmClicked(bool checked);

private:
    const LimitRowSpec& spec_;
    QLineEdit* edit_;
    LampWidget* lamp_;
    QCheckBox* signal_;
    QCheckBox* alarm_;
};

#pragma once

#include "pagelogic/ModeSetpoints.h"

#include <QObject>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
struct BlockSettings;

// One mode column of the form's "Управление" group: its heading, the mode
// list, the name of the selected mode's set-point and the set-point's edit.
class ModeGroup : public QObject {
    Q_OBJECT
public:
    // Places the controls on `page` in the column starting at `x` dialog units;
    // `headingWidth` is the heading's width in dialog units.
    ModeGroup(mode_setpoints::Regulator regulator, const QString& heading, double x,
              double headingWidth, BlockSettings& settings, QWidget* page);

    // Selects the document's mode (no selection for a mode outside the list),
    // without counting as an operator's change.
    void SelectStoredMode();
    // Shows the name and the document's set-point of the selected mode; with
    // no selection the name stays and the edit shows "--".
    void ShowSelectedMode();
    // Why the edit's set-point cannot be stored; nothing when it can.
    std::optional<QString> Refusal() const;
    // Stores the selected mode and its set-point from the edit. With no
    // selection the document keeps its mode and set-points.
    void Apply();

    int Selection() const;
    QComboBox* ModeBox() const { return combo_; }
    QLabel* NameLabel() const { return name_; }
    QLineEdit* ValueEdit() const { return edit_; }

signals:
    // The operator chose another mode.
    void modeChosen();
    // The set-point's text changed.
    void valueChanged();

private:
    mode_setpoints::Regulator regulator_;
    BlockSettings& settings_;
    QComboBox* combo_;
    QLabel* name_;
    QLineEdit* edit_;
};

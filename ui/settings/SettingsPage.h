#pragma once

#include <QWidget>

class QPushButton;

// A page of a settings sheet. The sheet asks the page before the operator
// leaves it (another tab, or closing the sheet): a page whose fields do not
// pass their checks says so, puts the focus on the field and answers false,
// and the operator stays on it.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The tab's text.
    virtual QString Title() const = 0;
    // Checks the fields without taking them; true when the page may be left.
    // A page that refuses has told the operator why.
    virtual bool CanLeave() { return true; }
    // Puts the focus back on the field that CanLeave refused.
    virtual void FocusRefusedField() {}
    // The button that Enter presses while the page is shown; none leaves it
    // to the sheet's "Закрыть".
    virtual QPushButton* DefaultButton() const { return nullptr; }
};

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The name a screen reader gets for `widget`: its accessible name when set,
// else what Qt's accessibility derives (a button's text, the label whose buddy
// an edit box is).
QString AccessibleNameOf(QWidget* widget);

// Every interactive control under `root` (buttons, check boxes, edit boxes,
// lists and tables, combo boxes, spin boxes, tabs, text areas) that a screen
// reader would find without a name, one line each: class, object name, text
// and the window it sits in. Parts of a control (the edit box inside a combo
// box, a table's corner button, Qt's overflow buttons) are left out, and so
// are hidden controls unless `hiddenToo`. Empty when every control is named.
QStringList UnnamedControls(QWidget* root, bool hiddenToo = false);

#pragma once

#include <QObject>

class MainMenu;
class QMainWindow;
class QMenuBar;

// The keys of the main window's commands beyond the menus' own mnemonics:
// Ctrl+Q quits, F1 opens the About box, and each item of the menu bar is
// reached with Alt and a Latin letter too, so that it works whichever
// keyboard layout is in use (the Cyrillic mnemonics need the Russian one).
class MenuKeys : public QObject {
    Q_OBJECT
public:
    MenuKeys(QMainWindow& window, const MainMenu& menu);

    // The list "Help" → "Клавиши" shows: each command's key, each menu's
    // Alt letters, the keys between the panes and controls.
    static QString KeyList(const MainMenu& menu, const QMenuBar& bar);

    // The Latin Alt letter of each item of the menu bar, by its text.
    static char LatinKeyOf(const QString& barText);
};

#pragma once

#include "ui/settings/ProgramSheetContext.h"

#include <QObject>

#include <memory>

class MainMenu;
class ProgramSheet;
class QWidget;

// "Установки программы": builds the program settings sheet anew for every
// opening, so that its pages start from the values in effect.
class ProgramSettingsController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of this object and of the sheet.
    ProgramSettingsController(QWidget& window, ProgramSheetContext context);

    // Enables the menu item and connects it.
    void Connect(const MainMenu& menu);

    // The sheet with its four pages, not yet shown.
    std::unique_ptr<ProgramSheet> BuildSheet();
    // Shows the sheet modally until it is closed.
    void Open();

private:
    QWidget& window_;
    ProgramSheetContext context_;
};

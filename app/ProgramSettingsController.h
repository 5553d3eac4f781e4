#pragma once

#include <QObject>

#include <memory>

class CMainFrame;
class SettingsSheet;
class MainMenu;
class SettingsStore;

// "Установки программы": builds the program settings sheet anew for every
// opening, so that its pages start from the values in effect, on the frame's
// document and tables.
class ProgramSettingsController : public QObject {
    Q_OBJECT
public:
    ProgramSettingsController(CMainFrame& frame, SettingsStore& store);

    // Enables the menu item and connects it.
    void Connect(const MainMenu& menu);

    // The sheet with its four pages, not yet shown.
    std::unique_ptr<SettingsSheet> BuildSheet();
    // Shows the sheet modally until it is closed.
    void Open();

private:
    CMainFrame& frame_;
    SettingsStore& store_;
};

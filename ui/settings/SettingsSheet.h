#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class SettingsPage;

// A modal settings sheet: its pages as tabs and "Закрыть" as its only button.
// Closing applies nothing; what a page has not applied is dropped. The
// operator cannot leave a page, nor close the sheet, while the page refuses
// its fields.
class SettingsSheet : public QDialog {
    Q_OBJECT
public:
    SettingsSheet(const QString& caption, QWidget* parent = nullptr);

    // Adds `page` (the sheet takes it) as the next tab.
    void AddPage(SettingsPage* page);
    // The sheet opens on its first page.
    int exec() override;

    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* CloseButton() const { return close_; }
    SettingsPage* CurrentPage() const;

    void done(int result) override;

private:
    void OnCurrentChanged(int index);
    // Enter presses the shown page's own default button, if it has one.
    void UpdateDefaultButton();

    QTabWidget* tabs_ = nullptr;
    int shown_ = 0;
    bool returning_ = false;
    QPushButton* close_ = nullptr;
};

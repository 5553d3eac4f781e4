#pragma once

#include <QDialog>

// "About Korvel": the program's icon, its version line and an OK button.
class CAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
};

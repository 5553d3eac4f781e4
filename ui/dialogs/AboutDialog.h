#pragma once

#include <QDialog>

// "About Korvel": the program's icon, its version line and an OK button.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

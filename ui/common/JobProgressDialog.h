#pragma once

#include <QDialog>

class QLabel;

// Shows which step of a job with the unit is running ("Чтение блока 3 из 8").
// Not modal: the window stays usable. It has no Cancel and does not close on
// Escape, since a write to the unit is never abandoned half-way.
class JobProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit JobProgressDialog(QWidget* parent = nullptr);

    void ShowStep(const QString& title, const QString& step);
    QString StepText() const;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* step_;
};

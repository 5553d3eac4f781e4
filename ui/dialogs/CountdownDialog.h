#pragma once

#include <QDialog>

#include <array>

class Countdown;
class Document;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

// "Установки таймера": sets, starts and stops the countdown and shows the
// time left. The countdown goes on when the dialog is closed.
class CountdownDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    CountdownDialog(Countdown& countdown, Document& doc, QWidget* parent = nullptr);

    // "Пуск", "Стоп", and the once-a-second refresh of the time left.
    void OnStart();
    void OnStop();
    void Refresh();

    // "Закрыть" or Enter: keeps the time entered for the next opening.
    void accept() override;
    // However it closes, the refresh ends; the countdown does not.
    void done(int result) override;

private:
    enum Field { kHours, kMinutes, kSeconds };
    struct Entered {
        int hours = 0, minutes = 0, seconds = 0;
    };

    void Build();
    QLineEdit* AddField(class QGridLayout* grid, int row, const QString& label);
    // The three numbers, or none after telling the operator (when `tell`)
    // and putting the focus on the first field in error.
    bool ReadFields(bool tell, Entered& entered);
    void ShowFields(const Entered& entered);
    void MarkInvalid(QLineEdit* field, bool invalid);
    void ApplyEnabling();

    Countdown& countdown_;
    Document& doc_;
    // The minutes and seconds last read from the fields; "Стоп" leaves them.
    Entered held_;
    std::array<QLineEdit*, 3> fields_{};
    QLineEdit* remaining_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* close_ = nullptr;
    QCheckBox* timerStop_ = nullptr;
    QTimer* refresh_ = nullptr;
};

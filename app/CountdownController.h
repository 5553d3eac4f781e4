#pragma once

#include "engine/Countdown.h"

#include <QObject>

class Document;
class MainMenu;
class MainStatusBar;
class QWidget;
class UnitJobRunner;

// The window side of the countdown: "&Таймер" opens "Установки таймера";
// each tick steps the countdown and pane 3 shows it; a stop the unit did not
// acknowledge is told at once in a box that does not hold up the timer, and
// in pane 0 on every tick until it is acknowledged or the operator ends it.
class CountdownController : public QObject {
    Q_OBJECT
public:
    static const QString kStopFailedMessage;
    // What that box says once the unit has taken the stop.
    static const QString kStopTakenMessage;
    static const QString kStopRetryStatus;
    static const QString kStopAcknowledgedStatus;
    static const QString kStopAbandonedStatus;

    // `window` is the parent of the dialog and the boxes, and of this object.
    CountdownController(Document& doc, UnitJobRunner& jobs, MainStatusBar& status, QWidget* window);

    void Connect(const MainMenu& menu);
    void OpenTimerDialog();

    // The countdown's part of the tick, for `ticks` seconds that came due at
    // once; true while it beeps.
    bool OnTick(long long ticks = 1);

    Countdown& State() { return countdown_; }

private:
    void OnStopReport(Countdown::StopReport report, int failures);

    Document& doc_;
    Countdown countdown_;
    MainStatusBar& status_;
    QWidget* window_;
};

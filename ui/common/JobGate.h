#pragma once

#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"

#include <QObject>
#include <QPointer>

#include <utility>

class JobProgressDialog;
class QTimer;
class QWidget;

// Where the operator's commands and the settings pages send their jobs with
// the unit. While one is posted or running: the wait cursor, after half a
// second a dialog naming the step, and Busy() with busyChanged(), so that
// commands that would interleave with it can disable themselves. The
// monitoring's polls go past it, straight to the link thread: they make
// nothing busy.
class JobGate : public QObject, public UnitJobRunner {
    Q_OBJECT
public:
    static constexpr int kProgressDelayMs = 500;

    // `jobs` runs the jobs (the link thread in the program); it must outlive
    // this object, and the jobs posted through it must have ended (their
    // dones run) before this object goes. `window` parents the progress dialog.
    JobGate(UnitJobRunner& jobs, QWidget* window);
    ~JobGate() override;

    // The wait cursor shows while the job is posted or runs if the job asks for it.
    void Run(UnitJob job) override;
    // From the first job posted until the done of the last one has returned,
    // so that its messages are read before the next command can start.
    bool Busy() const override { return busy_; }

    // The progress dialog while it is shown, else null.
    JobProgressDialog* ProgressDialog() const;

signals:
    void busyChanged(bool busy);

private:
    class StepRelay;
    void BeginJob(bool waitCursor);
    void EndJob(bool waitCursor);
    void UpdateCursor();
    void SetWaitCursor(bool on);
    void ShowStep(const QString& title, const QString& step);
    void ShowProgress();

    UnitJobRunner& jobs_;
    QWidget* window_;
    int pending_ = 0;
    int waitJobs_ = 0;
    bool busy_ = false;
    bool cursorSet_ = false;
    QString title_;
    QString step_;
    QTimer* showTimer_;
    QPointer<JobProgressDialog> dialog_;
};

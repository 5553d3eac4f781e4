/*
 * Wraps each job so that the window shows it is under way, then passes it to the real runner. Run
 * counts the job in; the wrapped work reports its steps through a queued relay, and the wrapped
 * done counts the job out, calls the caller's done and only then clears busy. The counters have no
 * lock, so Run and the dones must run on the GUI thread.
 */
#include "ui/common/JobGate.h"

#include "ui/common/JobProgressDialog.h"

#include <QApplication>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

// Hands the steps told on the link's thread to the gate on the GUI thread.
class JobGate::StepRelay : public JobProgress {
public:
    StepRelay(JobGate* gate, QString title) : gate_(gate), title_(std::move(title)) {}
    void Step(const QString& text) override {
        JobGate* gate = gate_;
        // The lambda holds copies, not the relay, which may be gone when the GUI thread gets to
        // it.
        QMetaObject::invokeMethod(
            gate, [gate, title = title_, text] { gate->ShowStep(title, text); },
            Qt::QueuedConnection);
    }

private:
    JobGate* gate_;
    QString title_;
};

JobGate::JobGate(UnitJobRunner& jobs, QWidget* window)
    : QObject(window), jobs_(jobs), window_(window), showTimer_(new QTimer(this)) {
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(kProgressDelayMs);
    connect(showTimer_, &QTimer::timeout, this, &JobGate::ShowProgress);
}

JobGate::~JobGate() {
    if (cursorSet_)
        QApplication::restoreOverrideCursor();
    delete dialog_;
}

void JobGate::Run(UnitJob job) {
    const bool waitCursor = job.waitCursor;
    // Counted before posting, so that the job's done cannot come before its count.
    BeginJob(waitCursor);
    auto relay = std::make_shared<StepRelay>(this, job.title);
    UnitJob gated;
    gated.title = job.title;
    gated.work = [relay, work = std::move(job.work)](BlockLink& link, JobProgress&) {
        // An empty step gives the dialog the job's title before the work names a step.
        relay->Step(QString());
        if (work)
            work(link, *relay);
    };
    gated.done = [this, waitCursor, done = std::move(job.done)] {
        EndJob(waitCursor);
        if (done)
            done();
        UpdateCursor();
        // The caller's done may have posted another job: pending_ is then 1 again, and busy stays
        // on without a false in between.
        if (pending_ == 0 && busy_) {
            busy_ = false;
            emit busyChanged(false);
        }
    };
    jobs_.Run(std::move(gated));
}

void JobGate::BeginJob(bool waitCursor) {
    if (pending_++ == 0)
        showTimer_->start();
    if (waitCursor)
        ++waitJobs_;
    UpdateCursor();
    if (!busy_) {
        busy_ = true;
        emit busyChanged(true);
    }
}

void JobGate::EndJob(bool waitCursor) {
    if (waitCursor)
        --waitJobs_;
    // No wait cursor under the job's messages, even while others still run.
    SetWaitCursor(false);
    if (--pending_ > 0)
        return;
    showTimer_->stop();
    if (dialog_)
        dialog_->hide();
    title_.clear();
    step_.clear();
}

void JobGate::UpdateCursor() {
    SetWaitCursor(waitJobs_ > 0);
}

void JobGate::SetWaitCursor(bool on) {
    // Override cursors stack up in Qt, so one set must match one restore.
    if (on == cursorSet_)
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    cursorSet_ = on;
}

void JobGate::ShowStep(const QString& title, const QString& step) {
    // A queued step can arrive after the last job has ended.
    if (pending_ == 0)
        return;
    title_ = title;
    step_ = step;
    if (dialog_)
        dialog_->ShowStep(title_, step_);
}

void JobGate::ShowProgress() {
    if (pending_ == 0)
        return;
    if (!dialog_)
        dialog_ = new JobProgressDialog(window_);
    dialog_->ShowStep(title_, step_);
    dialog_->show();
}

JobProgressDialog* JobGate::ProgressDialog() const {
    return dialog_ && dialog_->isVisible() ? dialog_.data() : nullptr;
}

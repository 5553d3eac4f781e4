/*
 * Counts the remaining time down one second per Step and, when it runs out with bTimerStop on,
 * keeps asking the unit to stop through the job runner. Start and Stop both go through EndStop,
 * which closes a stop still owed. The answer to a request comes back in its job's done, possibly
 * several steps later, so stopInFlight_ holds back a second request meanwhile and stopEpisode_
 * tells which answers still count.
 */
#include "engine/Countdown.h"

#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "link/BlockLink.h"
#include "model/CountdownState.h"

#include <QCoreApplication>

namespace {
QString HoursMinutesSeconds(int hours, int minutes, int seconds) {
    return QString::asprintf("%02d:%02d:%02d", hours, minutes, seconds);
}
}  // namespace

Countdown::Countdown(CountdownState& state, UnitJobRunner& jobs) : state_(state), jobs_(jobs) {}

Countdown::~Countdown() = default;

void Countdown::Start(int hours, int minutes, int seconds) {
    SetPreset(hours, minutes, seconds);
    iTimerHours = hours;
    iTimerMinutes = minutes;
    iTimerSeconds = seconds;
    bTimerExpired = 0;
    bTimerRunning = 1;
    state_.bStoppedByTimer = 0;
    EndStop();
}

void Countdown::Stop(int minutes, int seconds) {
    bTimerExpired = 0;
    bTimerRunning = 0;
    iTimerHours = 0;
    iTimerMinutes = minutes;
    iTimerSeconds = seconds;
    state_.bStoppedByTimer = 0;
    EndStop();
}

void Countdown::SetPreset(int hours, int minutes, int seconds) {
    iPresetHours = hours;
    iPresetMinutes = minutes;
    iPresetSeconds = seconds;
}

// Borrows like a clock: 01:00:00 becomes 00:59:59. The step that finds 00:00:00 is the one that
// runs out, so a start at 00:00:02 expires on the third step.
void Countdown::Step() {
    if (bTimerRunning) {
        if (iTimerSeconds != 0) {
            --iTimerSeconds;
        } else {
            iTimerSeconds = 59;
            if (iTimerMinutes != 0) {
                --iTimerMinutes;
            } else {
                iTimerMinutes = 59;
                if (iTimerHours != 0)
                    --iTimerHours;
                else
                    RunOut();
            }
        }
        return;
    }
    if (!stopPending_ || stopInFlight_)
        return;
    // Switching the option off ends the retries as "Стоп" does.
    if (state_.bTimerStop)
        SendStop();
    else
        EndStop();
}

void Countdown::RunOut() {
    bTimerRunning = 0;
    bTimerExpired = 1;
    iTimerMinutes = 0;
    iTimerSeconds = 0;
    if (!state_.bTimerStop)
        return;
    state_.bStoppedByTimer = 1;
    stopPending_ = true;
    stopFailures_ = 0;
    SendStop();
}

void Countdown::SendStop() {
    // Set before Run, because DirectJobRunner calls done inside Run; set afterwards, it would stay
    // true and block every retry.
    stopInFlight_ = true;
    // Shared by work and done, which may run on different threads; false unless the write
    // succeeds.
    auto acknowledged = std::make_shared<bool>(false);
    const unsigned episode = stopEpisode_;
    std::weak_ptr<int> alive = alive_;
    UnitJob job;
    job.title = QCoreApplication::translate("Countdown", "Аварийный останов по таймеру");
    job.work = [acknowledged](BlockLink& link, JobProgress&) {
        *acknowledged = link.WriteState(kStopValue, kStopMask);
    };
    job.done = [this, acknowledged, episode, alive] {
        if (alive.expired())
            return;
        stopInFlight_ = false;
        // "Пуск" or "Стоп" came while the request was on its way.
        if (episode != stopEpisode_)
            return;
        if (*acknowledged) {
            stopPending_ = false;
            if (reporter_)
                reporter_(StopReport::Acknowledged, stopFailures_);
            return;
        }
        ++stopFailures_;
        if (reporter_)
            reporter_(StopReport::Failed, stopFailures_);
    };
    jobs_.Run(std::move(job));
}

void Countdown::EndStop() {
    if (stopPending_ && reporter_)
        reporter_(StopReport::Abandoned, stopFailures_);
    stopPending_ = false;
    stopFailures_ = 0;
    // A request still on its way now carries an old episode: its done clears stopInFlight_ but
    // reports nothing and leaves a newer stop pending.
    ++stopEpisode_;
}

QString Countdown::PaneText() const {
    return bTimerRunning ? RemainingText() : QStringLiteral("00:00:00");
}

QString Countdown::RemainingText() const {
    return HoursMinutesSeconds(iTimerHours, iTimerMinutes, iTimerSeconds);
}

#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class UnitJobRunner;
struct CountdownState;

// The operator's countdown: set, started and stopped from the timer dialog,
// stepped by the main window's one-second tick. When it runs out it beeps
// until "Пуск" or "Стоп" and, with the document's bTimerStop on, stops the
// unit. A stop the unit does not acknowledge is sent again on every following
// step until it is acknowledged, or "Пуск", "Стоп" or switching the option
// off ends it.
class Countdown {
public:
    // The state value and mask of the stop: bit 0 the stop, bit 4 stop permitted.
    static constexpr std::uint8_t kStopValue = 0x11;
    static constexpr std::uint8_t kStopMask = 0x11;

    // How a stop request went.
    enum class StopReport {
        Failed,        // the unit did not acknowledge; it is sent again next step
        Acknowledged,  // the unit acknowledged it
        Abandoned,     // "Пуск", "Стоп" or the option switched off ended it first
    };
    // `failures` counts the unacknowledged requests of this stop so far.
    using StopReporter = std::function<void(StopReport report, int failures)>;

    // Borrows the document's countdown flags (bTimerStop, bStoppedByTimer) and
    // the runner the stop requests go through.
    Countdown(CountdownState& state, UnitJobRunner& jobs);
    ~Countdown();

    Countdown(const Countdown&) = delete;
    Countdown& operator=(const Countdown&) = delete;

    void SetStopReporter(StopReporter reporter) { reporter_ = std::move(reporter); }

    // "Пуск": the preset and the remaining time become the given time; the
    // countdown runs; the expiry and the timer's stop mark are cleared.
    void Start(int hours, int minutes, int seconds);
    // "Стоп": idle again, with 0 hours and the given minutes and seconds left.
    void Stop(int minutes, int seconds);
    // The time last accepted by the dialog ("Закрыть" or "Пуск").
    void SetPreset(int hours, int minutes, int seconds);

    // One second of the main window's tick.
    void Step();
    // Pane 3: the remaining time as "%02d:%02d:%02d" while running, else
    // "00:00:00" (also on the step that ran out).
    QString PaneText() const;
    // The remaining time as "%02d:%02d:%02d", whatever the state.
    QString RemainingText() const;

    bool Running() const { return bTimerRunning != 0; }
    bool Expired() const { return bTimerExpired != 0; }
    // A stop is owed to the unit: sent and not yet acknowledged.
    bool StopPending() const { return stopPending_; }

    // Button enabling of the dialog.
    bool StopButtonEnabled() const { return bTimerRunning != 0 || bTimerExpired != 0; }
    bool StartButtonEnabled() const { return bTimerRunning == 0; }

    int iTimerHours = 0;
    int iTimerMinutes = 0;
    int iTimerSeconds = 0;
    int iPresetHours = 0;
    int iPresetMinutes = 0;
    int iPresetSeconds = 0;
    int bTimerRunning = 0;
    int bTimerExpired = 0;

private:
    void RunOut();
    void SendStop();
    void EndStop();

    CountdownState& state_;
    UnitJobRunner& jobs_;
    StopReporter reporter_;
    bool stopPending_ = false;
    bool stopInFlight_ = false;
    int stopFailures_ = 0;
    // Tells the answer of a stop request from one that "Пуск" or "Стоп" ended.
    unsigned stopEpisode_ = 0;
    // Jobs that finish after this object is gone find it expired.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

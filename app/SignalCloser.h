#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (logout, a service stop, a closed terminal) into
// the window's own close command, so that the program ends as it does when
// the operator closes it: settings stored, port closed, log lines on disk.
// The signal handler only writes to a pipe; the close runs in the event loop.
class SignalCloser : public QObject {
    Q_OBJECT
public:
    explicit SignalCloser(std::function<void()> close, QObject* parent = nullptr);
    ~SignalCloser() override;

    // False when the pipe or the handlers could not be set up.
    bool Active() const { return notifier_ != nullptr; }

private:
    void OnSignal();

    std::function<void()> close_;
    QSocketNotifier* notifier_ = nullptr;
};

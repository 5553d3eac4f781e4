/*
 * Carries SIGTERM and SIGHUP from the handler to the event loop through one process-wide pipe. The
 * constructor creates the pipe, installs the handlers and watches the read end with a notifier.
 * When a byte arrives, OnSignal drains the pipe and then calls the close function.
 */
#include "app/SignalCloser.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>

namespace {
int signalPipe[2] = {-1, -1};

void OnPosixSignal(int signo) {
    const char byte = static_cast<char>(signo);
    // Nothing else is safe in a handler; a full pipe means a close is pending anyway.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = OnPosixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGHUP, &action, nullptr) == 0;
}

void RestoreHandlers() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}
}  // namespace

SignalCloser::SignalCloser(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
    // The pipe is never closed here, so a later instance reuses it. Both ends are non-blocking, so
    // neither the handler nor the drain loop can hang.
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (!InstallHandlers())
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalCloser::OnSignal);
}

SignalCloser::~SignalCloser() {
    if (notifier_)
        RestoreHandlers();
}

void SignalCloser::OnSignal() {
    char bytes[16];
    // Emptied fully, so several signals waiting together cause one close.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (close_)
        close_();
}

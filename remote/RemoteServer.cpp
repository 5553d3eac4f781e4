/*
 * Keeps the HTTP object on a thread of its own and reaches it only through calls posted to that
 * thread's event loop. Start checks the configuration, starts the thread, then waits there for the
 * outcome of listening. Publish posts copies without waiting, and the destructor takes the object
 * down before it ends the loop.
 */
#include "remote/RemoteServer.h"

#include "remote/RemoteHttp.h"

#include <QMetaObject>

#include <pthread.h>
#include <signal.h>

RemoteServer::RemoteServer(RemoteConfig config, StopHandler onStop)
    : config_(std::move(config)), onStop_(std::move(onStop)) {
    thread_.setObjectName(QStringLiteral("remote view"));
}

RemoteServer::~RemoteServer() {
    if (http_) {
        // The object is deleted on the thread it lives in, while that thread's loop still runs.
        // After quit() nothing would carry out the blocking call.
        QMetaObject::invokeMethod(
            http_, [http = http_] { delete http; }, Qt::BlockingQueuedConnection);
        http_ = nullptr;
    }
    thread_.quit();
    thread_.wait();
}

bool RemoteServer::Start(QString& error) {
    error = RemoteConfigProblem(config_);
    if (!error.isEmpty())
        return false;
    StartThreadWithoutStopSignals();
    http_ = new RemoteHttp(config_, onStop_, viewers_);
    http_->moveToThread(&thread_);
    bool listening = false;
    // The call must block: the lambda writes to `listening` and `error` by reference, and port_ is
    // set before Start returns.
    QMetaObject::invokeMethod(
        http_,
        [this, &listening, &error] {
            listening = http_->Listen(error);
            port_ = http_->Port();
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void RemoteServer::StartThreadWithoutStopSignals() {
    // The new thread takes the mask of this one: SIGINT and SIGTERM then go
    // to the threads that wait for them, never to the server's.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
    thread_.start();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void RemoteServer::Publish(const RemoteState& state) {
    if (!http_)
        return;
    QMetaObject::invokeMethod(
        http_, [http = http_, state] { http->Publish(state); }, Qt::QueuedConnection);
}

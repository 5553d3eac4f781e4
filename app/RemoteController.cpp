/*
 * Runs the remote access server and carries traffic both ways. Ticks and new samples publish the
 * window's state outwards, skipping one that tells nothing new. A stop request comes in on the
 * server's thread, is queued to the window's thread and from there becomes a job for the unit. A
 * null server_ means remote access is off, so callers check it before Publish.
 */
#include "app/RemoteController.h"

#include "app/CountdownController.h"
#include "engine/Countdown.h"
#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"
#include "files/CommentsFile.h"
#include "link/BlockLink.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "remote/RemoteServer.h"
#include "ui/common/MainStatusBar.h"

#include <QMetaObject>
#include <QPointer>

namespace {
constexpr int kNoteMs = 10000;
}  // namespace

RemoteController::RemoteController(const WindowStateSources& sources, UnitJobRunner& jobs,
                                   MainStatusBar& status, QObject* parent)
    : QObject(parent), sources_(sources), jobs_(jobs), status_(status) {
    sources_.doc.AddObserver(this);
}

RemoteController::~RemoteController() {
    sources_.doc.RemoveObserver(this);
    server_.reset();
}

void RemoteController::Follow(const RemoteSettings& settings, const QByteArray& token) {
    server_.reset();
    // No value means the server is off, while 0, set after a successful start, means it runs with
    // nobody connected.
    status_.SetViewers(std::nullopt);
    if (!settings.enabled)
        return;
    // The queued call may run after this object is gone, so it holds a guarded pointer and checks
    // it again on arrival. The address is copied for the same reason: the call outlives the
    // callback.
    QPointer<RemoteController> self(this);
    auto server =
        std::make_unique<RemoteServer>(settings.Config(token), [self](const QString& address) {
            // On the server's thread: the stop is made on the window's.
            QMetaObject::invokeMethod(
                self.data(),
                [self, address] {
                    if (self)
                        self->OnRemoteStop(address);
                },
                Qt::QueuedConnection);
        });
    QString error;
    if (!server->Start(error)) {
        status_.showMessage(tr("Удалённый доступ не включён: %1").arg(error), kNoteMs);
        return;
    }
    server_ = std::move(server);
    status_.SetViewers(0);
    // Forced, because last_ may still hold an equal state sent to the previous server, and the new
    // one has received nothing.
    Publish(true);
}

quint16 RemoteController::Port() const {
    return server_ ? server_->Port() : 0;
}

void RemoteController::OnTick() {
    if (!server_)
        return;
    status_.SetViewers(server_->Viewers());
    Publish(false);
}

void RemoteController::OnSampleAppended(const DataSample&) {
    if (server_)
        Publish(false);
}

void RemoteController::Publish(bool always) {
    RemoteState state = BuildWindowState(sources_);
    // Added before the comparison, so TellsMore sees the state with its MQTT status.
    if (mqttStatus_)
        state.mqtt = mqttStatus_();
    if (!always && !TellsMore(state, last_))
        return;
    last_ = state;
    server_->Publish(state);
}

void RemoteController::OnRemoteStop(const QString& address) {
    const QString note = tr("Остановлено удалённо с %1").arg(address);
    status_.showMessage(note, kNoteMs);
    // The note is optional: the stop goes ahead without a comments file, and the result of Append
    // does not hold it back.
    if (CommentsFile* comments = sources_.doc.Log().CommentsFile)
        comments->Append(note);
    UnitJob job;
    job.title = note;
    // The write uses the link handed to the job, since the port and the link belong to the link
    // thread.
    job.work = [](BlockLink& link, JobProgress&) {
        link.WriteState(Countdown::kStopValue, Countdown::kStopMask);
    };
    jobs_.Run(std::move(job));
}

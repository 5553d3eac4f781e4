/*
 * Opens data logs in review windows and makes the report of the run still being recorded. Connect
 * ties both to the menu. Open copies the tables and the live document's view settings into the new
 * window, which then reads its log by itself. SaveLiveReport has no loaded log to draw on, so it
 * reads the open log from disk, takes the last run and passes it to report_saver with the
 * comments.
 */
#include "app/ReviewController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/ReportSaver.h"
#include "app/ReviewWindow.h"
#include "desktop/RecentFolders.h"
#include "files/CommentsFile.h"
#include "graphview/GraphViewState.h"
#include "logplot/LogLoader.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"
#include "ui/common/WaitCursor.h"

#include <QAction>
#include <QWidget>

ReviewController::ReviewController(QWidget& window, ProgramTables tables, SettingsStore& store)
    : QObject(&window), window_(window), tables_(tables), store_(store) {}

void ReviewController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kOpenDataLog), &QAction::triggered, this,
            &ReviewController::OpenDataLog);
    connect(menu.Action(cmd::kRunReport), &QAction::triggered, this,
            &ReviewController::SaveLiveReport);
}

void ReviewController::OpenDataLog() {
    FileDialogSpec spec;
    spec.title = tr("Открыть журнал данных");
    spec.filters = {tr("Текстовые файлы (*.txt)"), tr("Все файлы (*.*)")};
    const QString path =
        RecentFolderDialogs(store_, FileKind::DataLog).OpenFileName(&window_, spec);
    if (!path.isEmpty())
        Open(path);
}

ReviewWindow* ReviewController::Open(const QString& path) {
    const Document& doc = tables_.doc;
    ReviewWindow::Settings settings;
    settings.graphs = tables_.graphs;
    settings.colours = tables_.colours;
    settings.params = tables_.params;
    settings.columns = tables_.columns;
    settings.period = doc.Monitoring().TimerPeriod;
    settings.showGrid = doc.GraphView().bShowGrid != 0;
    settings.hLineDiv = doc.GraphView().iHLineDiv;
    // Not kept here: the window sets WA_DeleteOnClose, so the returned pointer is good only until
    // it is closed.
    auto* window = new ReviewWindow(path, settings, store_, &window_);
    window->resize(window_.size());
    window->show();
    // The log is still being read at this point. The window emits `loaded` from a timer, so a
    // receiver of reviewOpened has time to connect to it.
    emit reviewOpened(window);
    return window;
}

void ReviewController::SaveLiveReport() {
    const LogState& files = tables_.doc.Log();
    if (files.bLogOpen == 0) {
        OperatorDialogs::Current().Message(
            &window_, tr("Журнал данных не открыт: отчёт о прогоне строится по журналу, "
                         "который пишется сейчас. Откройте журнал на панели управления."));
        return;
    }
    LogLoader::Result log;
    {
        // Load runs in this thread and blocks the window. The block ends the wait cursor before a
        // message is shown.
        const WaitCursor wait;
        log = LogLoader::Load(files.LogFileName, tables_.params,
                              tables_.doc.Monitoring().TimerPeriod);
    }
    if (!log.ok) {
        const QString message =
            ReviewWindow::FailureMessage(files.LogFileName, log.failure, log.error);
        // The message is empty for a cancelled read, which needs no box.
        if (!message.isEmpty())
            OperatorDialogs::Current().Message(&window_, message);
        return;
    }
    // The run written last is the one under way.
    const int last = static_cast<int>(log.contents->runs.size()) - 1;
    // The loader's traces belong to log.run. With three runs `last` is 2; had the loader picked
    // run 1, its traces would not match the run reported, so they are built anew.
    if (last != log.run)
        log.traces = std::make_unique<LogTraces>(log.contents->runs.back());
    RunReport::Sources sources =
        RunReport::Sources::Of(files.LogFileName, *log.contents, last, *log.traces, tables_.params,
                               tables_.graphs, tables_.colours);
    // A comments file that is not open gives an empty path, which ReadComments takes as no
    // comments.
    const QString comments = files.CommentsFile != nullptr && files.CommentsFile->IsOpen()
                                 ? files.CommentsFile->Path()
                                 : QString();
    // Unreadable comments stop the report, after their message, instead of leaving them out.
    if (report_saver::ReadComments(&window_, comments, sources.comments))
        report_saver::Save(&window_, store_, std::move(sources));
}

#include "app/ReviewController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/ReviewWindow.h"
#include "desktop/RecentFolders.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "model/MonitoringState.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"

#include <QAction>
#include <QWidget>

ReviewController::ReviewController(QWidget& window, ProgramTables tables, SettingsStore& store)
    : QObject(&window), window_(window), tables_(tables), store_(store) {}

void ReviewController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kOpenDataLog), &QAction::triggered, this,
            &ReviewController::OpenDataLog);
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
    auto* window = new ReviewWindow(path, settings, store_, &window_);
    window->resize(window_.size());
    window->show();
    emit reviewOpened(window);
    return window;
}

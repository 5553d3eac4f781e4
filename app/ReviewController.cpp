#include "app/ReviewController.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "app/ReviewWindow.h"
#include "desktop/RecentFolders.h"
#include "model/KorDoc.h"
#include "ui/common/OperatorDialogs.h"
#include "ui/common/RecentFolderDialogs.h"

#include <QAction>

ReviewController::ReviewController(CMainFrame& frame, SettingsStore& store)
    : QObject(&frame), frame_(frame), store_(store) {}

void ReviewController::Connect(const MainMenu& menu) {
    connect(menu.Action(cmd::kOpenDataLog), &QAction::triggered, this,
            &ReviewController::OpenDataLog);
}

void ReviewController::OpenDataLog() {
    FileDialogSpec spec;
    spec.title = tr("Открыть журнал данных");
    spec.filters = {tr("Текстовые файлы (*.txt)"), tr("Все файлы (*.*)")};
    const QString path = RecentFolderDialogs(store_, FileKind::DataLog).OpenFileName(&frame_, spec);
    if (!path.isEmpty())
        Open(path);
}

ReviewWindow* ReviewController::Open(const QString& path) {
    const CKorDoc& doc = frame_.Document();
    ReviewWindow::Settings settings;
    settings.graphs = frame_.graphTable;
    settings.colours = frame_.colorTable;
    settings.params = frame_.paramTable;
    settings.columns = frame_.columnTable;
    settings.period = doc.TimerPeriod;
    settings.showGrid = doc.bShowGrid != 0;
    settings.hLineDiv = doc.iHLineDiv;
    auto* window = new ReviewWindow(path, settings, store_, &frame_);
    window->resize(frame_.size());
    window->show();
    emit reviewOpened(window);
    return window;
}

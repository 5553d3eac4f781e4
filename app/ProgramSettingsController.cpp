#include "app/ProgramSettingsController.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "ui/settings/ColumnsPage.h"
#include "ui/settings/CommonParamsPage.h"
#include "ui/settings/GraphsPage.h"
#include "ui/settings/LogFilePage.h"
#include "ui/settings/SettingsSheet.h"
#include "ui/views/MeasurementList.h"

#include <QAction>

ProgramSettingsController::ProgramSettingsController(CMainFrame& frame, SettingsStore& store)
    : QObject(&frame), frame_(frame), store_(store) {}

void ProgramSettingsController::Connect(const MainMenu& menu) {
    QAction* action = menu.Action(cmd::kProgramSettings);
    if (!action)
        return;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, &ProgramSettingsController::Open);
}

std::unique_ptr<SettingsSheet> ProgramSettingsController::BuildSheet() {
    auto sheet = std::make_unique<SettingsSheet>(tr("Установки программы"), &frame_);
    sheet->AddPage(new CommonParamsPage(frame_.Document(), store_));
    sheet->AddPage(new ColumnsPage(frame_.columnTable, frame_.paramTable, store_,
                                   [this] { frame_.pMeasurementList->RebuildListColumns(); }));
    const GraphsPageLogic::Targets graphs{frame_.graphTable, frame_.paramTable, frame_.colorTable,
                                          frame_.Document(), frame_};
    sheet->AddPage(new GraphsPage(graphs, store_));
    sheet->AddPage(new LogFilePage(frame_.paramTable, store_));
    return sheet;
}

void ProgramSettingsController::Open() {
    const std::unique_ptr<SettingsSheet> sheet = BuildSheet();
    sheet->exec();
}

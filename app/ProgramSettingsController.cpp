/*
 * Opens the program settings as a modal sheet when the menu command is triggered. Connect ties the
 * action to Open; Open has BuildSheet put the pages together, handing them the frame's tables and
 * document and the settings store, and blocks until the operator closes the sheet.
 */
#include "app/ProgramSettingsController.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "ui/settings/PPSheet.h"
#include "ui/settings/PP_Columns.h"
#include "ui/settings/PP_CommonParams.h"
#include "ui/settings/PP_GraphMgm.h"
#include "ui/settings/PP_LogFile.h"
#include "ui/views/MListView.h"

#include <QAction>

ProgramSettingsController::ProgramSettingsController(CMainFrame& frame, SettingsStore& store)
    : QObject(&frame), frame_(frame), store_(store) {}

void ProgramSettingsController::Connect(const MainMenu& menu) {
    QAction* action = menu.Action(cmd::kProgramSettings);
    // A menu without this command leaves the controller unconnected and reports nothing.
    if (!action)
        return;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, &ProgramSettingsController::Open);
}

std::unique_ptr<CPPSheet> ProgramSettingsController::BuildSheet() {
    auto sheet = std::make_unique<CPPSheet>(tr("Установки программы"), &frame_);
    sheet->AddPage(new CPP_CommonParams(frame_.Document(), store_));
    // pListView is looked up through the frame when the page calls back, not while the sheet is
    // built.
    sheet->AddPage(new CPP_Columns(frame_.colTable, frame_.paramTable, store_,
                                   [this] { frame_.pListView->RebuildListColumns(); }));
    const GraphsEditor::Targets graphs{frame_.grafTable, frame_.paramTable, frame_.colorTable,
                                       frame_.Document(), frame_};
    sheet->AddPage(new CPP_GraphMgm(graphs, store_));
    sheet->AddPage(new CPP_LogFile(frame_.paramTable, store_));
    return sheet;
}

void ProgramSettingsController::Open() {
    const std::unique_ptr<CPPSheet> sheet = BuildSheet();
    sheet->exec();
}

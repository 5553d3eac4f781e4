/*
 * Ties the program settings command to a modal sheet that is built from the context given at
 * construction.
 */
#include "app/ProgramSettingsController.h"

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "ui/settings/ProgramSheet.h"

#include <QAction>
#include <QWidget>

ProgramSettingsController::ProgramSettingsController(QWidget& window, ProgramSheetContext context)
    : QObject(&window), window_(window), context_(std::move(context)) {}

void ProgramSettingsController::Connect(const MainMenu& menu) {
    QAction* action = menu.Action(cmd::kProgramSettings);
    if (!action)
        return;
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, &ProgramSettingsController::Open);
}

std::unique_ptr<ProgramSheet> ProgramSettingsController::BuildSheet() {
    return std::make_unique<ProgramSheet>(context_, &window_);
}

void ProgramSettingsController::Open() {
    // The sheet has the window as its parent, but this pointer owns it: it is destroyed when Open
    // returns, not when the window goes.
    const std::unique_ptr<ProgramSheet> sheet = BuildSheet();
    sheet->exec();
}

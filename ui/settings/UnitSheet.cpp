/*
 * Fills the sheet with its six pages, each given the same context, so that they edit one document
 * and queue their exchanges on one runner; the tank page goes first.
 */
#include "ui/settings/UnitSheet.h"

#include "ui/settings/DisplayPage.h"
#include "ui/settings/LimitsPage.h"
#include "ui/settings/LogInputsPage.h"
#include "ui/settings/ReservePage.h"
#include "ui/settings/TankPage.h"
#include "ui/settings/ValvePage.h"

UnitSheet::UnitSheet(const UnitPageContext& context, QWidget* parent)
    : SettingsSheet(tr("Установки контроллера"), parent) {
    AddPage(new TankPage(context));
    AddPage(new ValvePage(context));
    AddPage(new LimitsPage(context));
    AddPage(new LogInputsPage(context));
    AddPage(new DisplayPage(context));
    AddPage(new ReservePage(context));
}

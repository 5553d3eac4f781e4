/*
 * Fills the tabbed sheet with the controller pages, all built on the same context.
 */
#include "ui/settings/ControllerSheet.h"

#include "ui/settings/PP_AvarSet.h"
#include "ui/settings/PP_Bak.h"
#include "ui/settings/PP_ClapSet.h"
#include "ui/settings/PP_LogInputs.h"
#include "ui/settings/PP_Reserv.h"
#include "ui/settings/PP_ScreenSet.h"

CControllerSheet::CControllerSheet(const ControllerPageContext& context, QWidget* parent)
    : CPPSheet(tr("Установки контроллера"), parent) {
    // The order of these calls is the tab order, and exec opens the sheet on the first.
    AddPage(new CPP_Bak(context));
    AddPage(new CPP_ClapSet(context));
    AddPage(new CPP_AvarSet(context));
    AddPage(new CPP_LogInputs(context));
    AddPage(new CPP_ScreenSet(context));
    AddPage(new CPP_Reserv(context));
}

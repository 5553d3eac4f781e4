#include "ui/settings/ProgramSheet.h"

#include "ui/settings/ColumnsPage.h"
#include "ui/settings/GraphsPage.h"
#include "ui/settings/LogFilePage.h"
#include "ui/settings/MarksPage.h"
#include "ui/settings/MonitoringPage.h"
#include "ui/settings/RemotePage.h"

ProgramSheet::ProgramSheet(const ProgramSheetContext& context, QWidget* parent)
    : SettingsSheet(tr("Установки программы"), parent) {
    const ProgramTables& t = context.tables;
    AddPage(new MonitoringPage(t.doc, context.store));
    AddPage(new ColumnsPage(t.columns, t.params, context.store, context.columnsChanged));
    const GraphsPageLogic::Targets graphs{t.graphs, t.params, t.colours, t.doc, context.ranges};
    AddPage(new GraphsPage(graphs, context.store));
    AddPage(new LogFilePage(t.params, context.store));
    AddPage(new MarksPage(
        context.overlayInEffect ? context.overlayInEffect() : OverlaySettings::Read(context.store),
        context.store, context.overlayChanged));
    AddPage(new RemotePage(context.store, context.remoteApplied, context.mqttApplied));
}

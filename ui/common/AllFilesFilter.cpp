#include "ui/common/AllFilesFilter.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QStringList>

#include <algorithm>

bool AllFilesFilter::MeansEveryFile(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !filter.endsWith(QLatin1Char(')')))
        return false;
    const QStringList patterns =
        filter.mid(open + 1, filter.size() - open - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return !patterns.isEmpty() &&
           std::all_of(patterns.begin(), patterns.end(), [](const QString& p) {
               return p == QLatin1String("*.*") || p == QLatin1String("*");
           });
}

void AllFilesFilter::Apply(QFileDialog& dialog, const QString& filter) {
    if (!MeansEveryFile(filter))
        return;
    // The dialog's own model filters the names; with no name filter it lists
    // every file.
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({});
}

void AllFilesFilter::Attach(QFileDialog& dialog) {
    // Queued: the dialog sets its own name filter on the same choice, and this
    // must come after it.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { Apply(dialog, filter); }, Qt::QueuedConnection);
    Apply(dialog, dialog.selectedNameFilter());
}
